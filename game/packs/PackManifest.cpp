/*
 * Reads pack.json into a PackManifest and judges its game version against the running one. Parse
 * gives up at once only when the text is not a usable JSON record; after that each field, and each
 * entry of the file list, is read in its own guarded step that turns a ContentError into a line in
 * `problems`. A manifest with faults is still returned with what could be read, so the caller has
 * to look at `problems` before relying on it.
 */
#include "game/packs/PackManifest.h"

#include <nlohmann/json.hpp>

#include "game/flow/SaveKeys.h"
#include "game/packs/GameVersion.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

// pack.json is a short record: a small file, shallow.
constexpr JsonLimits kManifestLimits{64u << 10, 6, 1024};

}  // namespace

bool PackManifest::IsName(const std::string& text) {
    if (text.empty() || text.size() > kMaxNameLength) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

bool PackManifest::IsKnownKind(const std::string& kind) {
    for (const char* known : kKinds)
        if (kind == known) return true;
    return false;
}

std::string PackManifest::NewerGameProblem(const std::string& running) const {
    const auto made = GameVersion::Parse(game), now = GameVersion::Parse(running);
    // Text that is not a version gives no message here; Parse reports a bad `game` itself. A pack
    // for 0.10.0 on a game at 0.9.0 gets the message, while 0.2 against 0.2.0 compares equal and
    // passes.
    if (!made || !now || *made <= *now) return "";
    return "pack " + name + " was made for Furrow " + game + ", newer than this game (Furrow " +
           running + "): update the game to play it";
}

bool PackManifest::MadeForOlderGame(const std::string& running) const {
    const auto made = GameVersion::Parse(game), now = GameVersion::Parse(running);
    return made && now && *made < *now;
}

PackManifest PackManifest::Parse(const std::string& text, const std::string& fileName,
                                 std::vector<std::string>& problems) {
    PackManifest m;
    // Each read on its own, so one fault does not hide the next.
    auto read = [&problems](auto&& fn) {
        try {
            fn();
        } catch (const ContentError& e) {
            problems.push_back(e.what());
        }
    };
    nlohmann::json root;
    try {
        root = JsonFile::Parse(text, fileName, kManifestLimits);
        JsonField(root, fileName, kManifestLimits).ExpectRecord();
    } catch (const ContentError& e) {
        problems.push_back(e.what());
        return m;
    }
    const JsonField doc(root, fileName, kManifestLimits);
    read([&] {
        // Stored before the check, so a malformed name can still label the pack in later messages.
        m.name = doc.Text("name");
        if (!IsName(m.name))
            doc.Fail("name", "\"" + m.name + "\": use 1 to " + std::to_string(kMaxNameLength) +
                                 " lower-case letters, digits and '-'");
    });
    read([&] {
        m.version = doc.Text("version");
        if (m.version.empty() || m.version.size() > 32)
            doc.Fail("version", "use 1 to 32 characters");
    });
    read([&] {
        m.author = doc.Text("author");
        if (m.author.empty() || m.author.size() > 64) doc.Fail("author", "use 1 to 64 characters");
    });
    read([&] {
        m.description = doc.Text("description", "");
        if (m.description.size() > 400) doc.Fail("description", "longer than 400 characters");
    });
    read([&] {
        m.game = doc.Text("game");
        // The quoted text is cut to 40 characters to keep the fault short.
        if (!GameVersion::Parse(m.game))
            doc.Fail("game", "\"" + m.game.substr(0, 40) +
                                 "\": use the game version it was made for, such as \"" +
                                 GameVersion::Running() + "\"");
    });
    read([&] {
        const JsonField list = doc.List("files", 0, kMaxFiles, "file");
        // A guarded step inside the outer one: a bad entry is left out and the loop goes on to the
        // next.
        for (size_t i = 0; i < list.size(); ++i)
            read([&] {
                const JsonField f = list.Item(i);
                f.ExpectRecord("file record");
                PackFileEntry entry;
                entry.kind = f.Text("kind");
                // An unknown kind returns before mode and path are read, so an entry laid out
                // differently there causes no fault.
                if (!IsKnownKind(entry.kind)) {
                    m.ignored.push_back(entry.kind);
                    return;
                }
                if (entry.kind == "levels")
                    entry.mode =
                        f.Choice("mode", {keys::kFarming, keys::kTransport, keys::kCheckpoint});
                entry.path = f.Text("path");
                // Reached only when the reads above succeeded, so `files` holds no half-filled
                // entries.
                m.files.push_back(std::move(entry));
            });
    });
    return m;
}

}  // namespace furrow
