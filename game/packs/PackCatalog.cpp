/*
 * Builds the list of packs by walking the pack folders, reading each pack.json and marking what
 * cannot be used, without opening the content files. Configure stores the folders; Find without
 * arguments copies them and passes them to the longer Find, which calls Read per folder and then
 * settles repeated folders, repeated names and the saved on/off state. Faults from both steps go
 * through ContentPack::Refuse, so a refused pack stays in the list with its message. The stored
 * folders are shared behind one mutex and are empty until Configure runs, which leaves just the
 * shipped pack to be found.
 */
#include "game/packs/PackCatalog.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "game/packs/GameVersion.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/FolderFile.h"
#include "platform/content/JsonFile.h"
#include "platform/store/Store.h"

namespace furrow {
namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
fs::path gUserFolder;
fs::path gWithGame;
std::vector<fs::path> gExtra;

/// The pack folders inside `folder`, by name.
std::vector<fs::path> Subfolders(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.is_directory(ec)) out.push_back(e.path());
    // Directory iteration has no set order; sorting makes the pack order repeatable, and with it
    // the level order and which of two packs keeps a shared name.
    std::sort(out.begin(), out.end());
    return out;
}

/// The shipped content, described as a pack: its level files and skins where they always were.
ContentPack ShippedPack(const fs::path& folder) {
    ContentPack p;
    p.shipped = true;
    p.enabled = true;
    p.folder = folder;
    p.manifest.name = PackCatalog::kShippedName;
    p.manifest.version = "shipped";
    p.manifest.author = "Furrow";
    p.manifest.game = GameVersion::Running();
    for (const char* mode : {"checkpoint", "farming", "transport"})
        p.manifest.files.push_back({"levels", mode, std::string("levels/") + mode + ".json"});
    p.manifest.files.push_back({"skins", "", "menu/skins.json"});
    return p;
}

}  // namespace

std::filesystem::path ContentPack::FilePath(const PackFileEntry& entry) const {
    return FolderFile::Inside(folder, entry.path, "pack " + manifest.name);
}

void ContentPack::Refuse(std::vector<std::string> faults) {
    if (faults.empty()) return;
    problems.insert(problems.end(), faults.begin(), faults.end());
    // The message is set once: a later refusal only adds to the list. Three faults at first give
    // the first one followed by " (and 2 more)".
    if (problem.empty()) {
        problem = problems.front();
        if (problems.size() > 1)
            problem += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
}

void PackCatalog::Configure(const fs::path& userFolder, const std::vector<fs::path>& extra,
                            const fs::path& withGame) {
    std::lock_guard<std::mutex> lock(gMutex);
    gUserFolder = userFolder;
    gWithGame = withGame;
    gExtra = extra;
}

fs::path PackCatalog::UserFolder() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gUserFolder;
}

std::string PackCatalog::EnabledKey(const std::string& name) { return "PackEnabled." + name; }

bool PackCatalog::IsEnabled(const std::string& name) {
    // Only a stored 1 counts as on; without a store every pack asked about is off.
    return Prefs::store() && Prefs::GetInt(EnabledKey(name)) == 1;
}

void PackCatalog::SetEnabled(const std::string& name, bool on) {
    Prefs::Group write;
    Prefs::SetInt(EnabledKey(name), on ? 1 : 0);
}

ContentPack PackCatalog::Read(const fs::path& folder) {
    ContentPack p;
    std::error_code ec;
    // One canonical spelling per folder lets Find recognise a folder reached by two paths; if it
    // cannot be had, the path stays as given.
    p.folder = fs::weakly_canonical(folder, ec);
    if (ec) p.folder = folder;
    // Keeps a pack listed under its folder's name when its manifest cannot be read or gives no
    // name.
    p.manifest.name = folder.filename().string();
    const std::string where = p.folder.string() + "/" + PackManifest::kFileName;
    try {
        const fs::path file = FolderFile::Inside(p.folder, PackManifest::kFileName, where);
        std::vector<std::string> faults;
        PackManifest m =
            PackManifest::Parse(JsonFile::ReadText(file, where, 64u << 10), where, faults);
        if (!m.name.empty()) p.manifest = std::move(m);
        // A newer game's pack may hold what this one cannot judge: the version is its message,
        // and what else this game finds is listed after it for the pack's author.
        const std::string newer = p.manifest.NewerGameProblem(GameVersion::Running());
        // Setting the message here keeps Refuse from replacing it or appending a count to it.
        if (!newer.empty()) {
            faults.insert(faults.begin(), newer);
            p.problem = newer;
        }
        p.Refuse(std::move(faults));
    } catch (const ContentError& e) {
        p.Refuse({e.what()});
    }
    return p;
}

std::vector<ContentPack> PackCatalog::Find(const fs::path& shipped, const fs::path& userFolder,
                                           const std::vector<fs::path>& extra,
                                           const fs::path& withGame) {
    std::vector<fs::path> folders = Subfolders(withGame);
    const std::vector<fs::path> players = Subfolders(userFolder);
    folders.insert(folders.end(), players.begin(), players.end());
    folders.insert(folders.end(), extra.begin(), extra.end());

    std::vector<ContentPack> packs = {ShippedPack(shipped)};
    for (const fs::path& folder : folders) {
        // The shipped entry is in the list too, so this stops at 65 entries: it and 64 packs.
        if (packs.size() > kMaxPacks) break;
        ContentPack p = Read(folder);
        // The same folder named twice (in the packs folder and with --pack) is one pack.
        const bool again = std::any_of(packs.begin(), packs.end(), [&](const ContentPack& o) {
            return !o.shipped && o.folder == p.folder;
        });
        if (again) continue;
        // The earlier pack keeps a shared name, even if it is itself refused. Testing the message
        // ends the search at the first clash and leaves already faulty packs with their own
        // message.
        for (const ContentPack& other : packs)
            if (p.problem.empty() && other.manifest.name == p.manifest.name)
                p.Refuse({"pack " + p.manifest.name + " (" + p.folder.string() +
                          "): the name is taken by " +
                          (other.shipped ? std::string("the shipped content")
                                         : "the pack in " + other.folder.string())});
        p.enabled = IsEnabled(p.manifest.name);
        packs.push_back(std::move(p));
    }
    return packs;
}

std::vector<ContentPack> PackCatalog::Find() {
    fs::path user, withGame;
    std::vector<fs::path> extra;
    {
        // Copied under the lock and released before the folders are read, so disk work holds up no
        // other caller.
        std::lock_guard<std::mutex> lock(gMutex);
        user = gUserFolder;
        withGame = gWithGame;
        extra = gExtra;
    }
    return Find(ContentFolder::Root(), user, extra, withGame);
}

}  // namespace furrow
