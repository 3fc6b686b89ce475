// The language chosen in the settings holds after a restart, and a first start follows the
// system locale: the real game, headless, run several times on one saved game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace furrow {
namespace {

namespace fs = std::filesystem;

class LanguageRestartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("furrow-language-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Plays `script` headless on the saved game in `data` with LANG=`lang`; the exit status
    /// and what the game printed.
    int Play(const std::string& data, const std::string& lang, const std::string& script,
             std::string& output) {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        const std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + lang + " " +
                                FURROW_BINARY + " --headless --ads nofill --data-dir '" +
                                (dir_ / data).string() + "' --script '" + file.string() + "' 2>&1";
        output.clear();
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
        const int raw = ::pclose(p);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path dir_;
};

TEST_F(LanguageRestartTest, TheChosenLanguageIsStoredAndShownAfterARestartOverTheLocale) {
    std::string out;
    // First start on an English system: English. The settings button turns it to German.
    ASSERT_EQ(Play("game", "C.UTF-8",
                   "scene MainMenu\n"
                   "frames 3\n"
                   "expect-shown PlayBtn \"PLAY\"\n"
                   "expect-pref Language absent\n"
                   "press SettingsBtn\n"
                   "press TabBtn.driving\n"
                   "expect-shown OptionBtn.Language \"ENGLISH\"\n"
                   "press OptionBtn.Language\n"
                   "expect-shown OptionBtn.Language \"DEUTSCH\"\n"
                   "expect-pref Language \"de\"\n"
                   "expect-shown TabBtn.sound \"TON\"\n",
                   out),
              0)
        << out;
    // A restart, now on a Russian system: the player's German holds; scripts still read English.
    ASSERT_EQ(Play("game", "ru_RU.UTF-8",
                   "scene MainMenu\n"
                   "frames 3\n"
                   "expect-shown PlayBtn \"SPIELEN\"\n"
                   "expect-text PlayBtn \"PLAY\"\n"
                   "press SettingsBtn\n"
                   "press TabBtn.driving\n"
                   "expect-shown OptionBtn.Language \"DEUTSCH\"\n"
                   "pref Language text fr\n",
                   out),
              0)
        << out;
    // The choice written to the saved game is what the next start shows.
    ASSERT_EQ(Play("game", "C",
                   "scene MainMenu\n"
                   "frames 3\n"
                   "expect-shown PlayBtn \"JOUER\"\n"
                   "pref SelectedMode text checkpoint\n"
                   "pref SelectedLevel int 0\n"
                   "scene GamePlay\n"
                   "frames 30\n"
                   "expect-shown levelInfo \"Niveau : 1\"\n",
                   out),
              0)
        << out;
    // A first start on a Russian system shows Russian and stores no choice.
    ASSERT_EQ(Play("fresh", "ru_RU.UTF-8",
                   "scene MainMenu\n"
                   "frames 3\n"
                   "expect-shown PlayBtn \"ИГРАТЬ\"\n"
                   "expect-pref Language absent\n",
                   out),
              0)
        << out;
}

}  // namespace
}  // namespace furrow
