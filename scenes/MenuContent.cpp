/*
 * Reads the menu's JSON file into a MenuContent, giving each number its allowed range as it is
 * read. Everything is gathered in a local object and moved to the caller's at the very end, so a
 * failed load leaves the caller's content as it was. A ContentError becomes a false result with
 * its message; other exceptions pass through to the caller.
 */
#include "scenes/MenuContent.h"

#include "game/menu/MenuController.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

// Needs at least one entry and at most `max`. Only the colour has a fallback here, a grey.
std::vector<MenuChoice> Choices(const JsonField& doc, const std::string& key, size_t max) {
    std::vector<MenuChoice> out;
    const JsonField list = doc.List(key, 1, max);
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonField c = list.Item(i);
        out.push_back({c.Text("name"), c.Text("caption"), c.Color("color", "#5A6168")});
    }
    return out;
}

}  // namespace

std::filesystem::path DefaultMenuFile() { return ContentFolder::File("menu/menu.json"); }

bool LoadMenuContent(const std::filesystem::path& file, MenuContent& out, std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField doc(root, file.filename().string());
        MenuContent m;
        // The member's initial value is passed as the default, so the defaults in MenuContent are
        // also those of the file format; change them there.
        m.lerpTime = float(doc.Number("lerpTime", 0.1, 60, m.lerpTime));
        m.levelButtons = doc.Int("levelButtons", 1, 30, m.levelButtons);
        m.privacyPolicyUrl = doc.Text("privacyPolicyUrl", "");
        m.developerStoreUrl = doc.Text("developerStoreUrl", "");
        m.weathers = Choices(doc, "weathers", 4);
        m.modes = Choices(doc, "modes", 8);
        // Has to be read before the garage, where it is the upper bound of the ratings: with
        // statMax 10, a power of 11 is out of range.
        m.statMax = doc.Int("statMax", 1, 100, m.statMax);
        // Minimum and maximum are the same, so there is exactly one entry for each garage tractor.
        const JsonField garage = doc.List("garage", MenuController::kTractorCount,
                                          MenuController::kTractorCount, "tractor");
        for (size_t i = 0; i < garage.size(); ++i) {
            const JsonField g = garage.Item(i);
            GarageEntry e;
            e.price = g.Int("price", 0, 10'000'000);
            e.power = g.Int("power", 0, m.statMax);
            e.handling = g.Int("handling", 0, m.statMax);
            e.brake = g.Int("brake", 0, m.statMax);
            m.garage.push_back(e);
        }
        const JsonField showroom = doc["showroom"];
        m.spacing = float(showroom.Number("spacing", 4, 100, m.spacing));
        const JsonField cam = showroom["camera"];
        m.cameraDistance = float(cam.Number("distance", 2, 100, m.cameraDistance));
        m.cameraHeight = float(cam.Number("height", 0, 50, m.cameraHeight));
        m.cameraSide = float(cam.Number("side", -50, 50, m.cameraSide));
        m.lookHeight = float(cam.Number("lookHeight", 0, 10, m.lookHeight));
        // The minimum of one matters to BuildDailyRewards, which works out the row of day boxes
        // from the number of days less one.
        const JsonField prizes = doc.List("dailyPrizes", 1, 31, "prize");
        for (size_t i = 0; i < prizes.size(); ++i) {
            const JsonField p = prizes.Item(i);
            m.dailyPrizes.push_back(
                {p.Text("unit"), p.Int("amount", 0, 1'000'000), p.Text("picture", "")});
        }
        out = std::move(m);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace furrow
