// Field cells: the ground and overlays every job starts from, and what the jobs turn them into.
// Every cell of a size shares its meshes and every look one material, so a field of any size is
// one instanced draw per mesh and material.
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/models/CropMeshes.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/MachineVisuals.h"

namespace furrow {
namespace {

// Builds the ground, overlays and materials of field cells, and supplies the looks that worked
// cells take on. BuildCellLooks sets up one cell: it takes shared meshes from MeshesFor, picks the
// starting ground through StartGround and adds two hidden overlays after it. FieldLooksOf makes
// the worked soil materials, and StartGround calls it when they are not in the world's library
// yet, so either may come first. Materials and textures are found by name in each world's library,
// while meshes and painted pixels sit in static caches shared by all worlds.
const FarmPalette& Palette() { return FarmPalette::Get(); }

/// Soil rows: `base` with a darker furrow line every `period` texels and, when `dot` is given,
/// small dots along the lines (seeds or shoots).
std::vector<uint8_t> PaintRows(const Color& base, const Color& line, const Color* dot, int period,
                               int size) {
    // Four bytes a texel, row after row, so texel (x, y) starts at byte (y * size + x) * 4.
    std::vector<uint8_t> pixels(size_t(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int phase = x % period;
            // A soft ridge: darkest in the furrow, lightest on the crest.
            const float t = float(phase) / float(period);
            // A triangle wave from 0 in the furrow to 1 on the crest. With a period of 8, phase 0
            // gives 0 (pure `line`), phase 4 gives 1 (pure `base`) and phase 6 gives 0.5.
            const float ridge = t < 0.5f ? t * 2 : (1 - t) * 2;
            Color color = Color::Lerp(line, base, ridge);
            // Dots sit only on the furrow column and fill three texels of every eight down it, so
            // a 64-texel line carries eight of them.
            if (dot && phase == 0 && (y % 8) < 3) color = *dot;
            const uint32_t rgba = color.ToRgba8();
            std::memcpy(&pixels[size_t(y * size + x) * 4], &rgba, 4);
        }
    return pixels;
}

/// The soil rows of that name, painted once a run: every scene that builds fields takes a copy
/// (its textures are its own to change). A name always comes with the same colours.
std::shared_ptr<Texture> Rows(const std::string& name, const Color& base, const Color& line,
                              const Color* dot, int period) {
    const int size = 64;
    static std::mutex mutex;
    static std::map<std::string, std::vector<uint8_t>> painted;
    std::vector<uint8_t> pixels;
    {
        // The lock also covers the painting, so two threads asking for the same new name cannot
        // both paint it, and the copy is taken before another thread can touch the map.
        std::lock_guard<std::mutex> lock(mutex);
        auto it = painted.find(name);
        // Looking first matters: emplace alone would run PaintRows on every call, because its
        // arguments are evaluated even when the name is already there.
        if (it == painted.end())
            it = painted.emplace(name, PaintRows(base, line, dot, period, size)).first;
        pixels = it->second;
    }
    return std::make_shared<Texture>(name, size, size, std::move(pixels));
}

// Finds the world's material of that name or makes it. Colour, texture and gloss count only on the
// first call; later calls get the existing material back unchanged, so two looks that should
// differ must not share a name.
std::shared_ptr<Material> Look(World& world, const std::string& name, const Color& color,
                               std::shared_ptr<Texture> texture = nullptr, float gloss = 0.1f) {
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    if (auto m = lib.Find(name)) return m;
    auto m = lib.GetOrCreate(name, color);
    if (texture) m->SetTexture(std::move(texture));
    m->SetGloss(gloss);
    return m;
}

// One set of cell meshes for one cell size. MeshesFor fills it in one go and takes a null `ground`
// to mean that the set is still empty.
struct CellMeshes {
    std::shared_ptr<Mesh> ground, grass, cutGrass, hayPile, wheat, stubble, sprouts, sickly,
        sprayed, seedling, plant;
};

// Three overlapping frustums in slightly different shades, so the heap does not look like one
// block. Widths follow the cell (a size of 2 gives a spread of 0.84 and a main heap 1.344 wide),
// but heights are fixed.
std::shared_ptr<Mesh> HayPile(float size) {
    auto m = std::make_shared<Mesh>("CellHayPile");
    MeshBuilder b(*m);
    const float spread = size * 0.42f;
    b.Frustum({0, 0, 0}, {spread * 1.6f, 0.55f, spread}, 0.55f, 0.6f, Palette().cutGrass * 1.05f);
    b.Frustum({spread * 0.2f, 0.2f, 0.05f}, {spread * 0.7f, 0.45f, spread * 0.6f}, 0.5f, 0.5f,
              Palette().cutGrass * 1.15f);
    b.Frustum({-spread * 0.3f, 0.15f, -0.1f}, {spread * 0.6f, 0.42f, spread * 0.5f}, 0.5f, 0.5f,
              Palette().cutGrass * 0.92f);
    // The distant version keeps only the main heap, with the same dimensions, so the outline
    // changes little when the meshes swap.
    auto far = std::make_shared<Mesh>("CellHayPileFar");
    MeshBuilder farBuilder(*far);
    farBuilder.Frustum({0, 0, 0}, {spread * 1.6f, 0.55f, spread}, 0.55f, 0.6f, Palette().cutGrass);
    m->SetLod(far, 45);
    return m;
}

/// A little plant: a stem and four leaves, `height` tall.
std::shared_ptr<Mesh> Plant(const std::string& name, float height, const Color& color) {
    auto m = std::make_shared<Mesh>(name);
    MeshBuilder b(*m);
    b.Box({0, height * 0.3f, 0}, {0.05f, height * 0.6f, 0.05f}, color * 0.8f);
    for (int i = 0; i < 4; ++i) {
        // The right-hand turn applies first: the leaf is tilted about X, then swung round the stem
        // to 45, 135, 225 or 315 degrees.
        const Quat leafTurn = Quat::AngleAxis(45.0f + 90.0f * float(i), Vec3::Up()) *
                              Quat::AngleAxis(-35, Vec3::Right());
        // The centre is pushed out by about half the leaf's length, so its inner end meets the
        // stem: at height 0.5 the leaf is 0.275 long and its centre 0.14 out.
        b.Box(Vec3(0, height * 0.55f, 0) + leafTurn * Vec3(0, 0, height * 0.28f),
              {height * 0.32f, 0.03f, height * 0.55f}, color, leafTurn);
    }
    b.Ball({0, height * 0.85f, 0}, height * 0.16f, 0, color * 1.1f);
    return m;
}

// Returns the shared meshes for a cell size, building them on first use. The reference stays valid
// while other sizes are added, because std::map does not move its entries; BuildCellLooks relies
// on this, since it holds one while StartGround may lead to MeshesFor(1).
const CellMeshes& MeshesFor(float size) {
    static std::map<int, CellMeshes> cache;
    // The key is the size in whole hundredths, cut off rather than rounded: 2.5 gives 250, and
    // 2.504 gets the same meshes.
    CellMeshes& meshes = cache[int(size * 100)];
    if (!meshes.ground) {
        meshes.ground = Meshes::Plane(size, size);
        meshes.grass = CropMeshes::Tufts(size, 0.6f, 3, FarmPalette::Get().grass);
        meshes.cutGrass = CropMeshes::Tufts(size, 0.22f, 4, Palette().cutGrass);
        meshes.hayPile = HayPile(size);
        meshes.wheat = CropMeshes::Tufts(size, 1.0f, 4, FarmPalette::Get().wheat);
        meshes.stubble = CropMeshes::Tufts(size, 0.16f, 4, Palette().straw);
        meshes.sprouts = CropMeshes::Tufts(size, 0.2f, 4, Palette().sprout);
        meshes.sickly = CropMeshes::Tufts(size, 0.55f, 4, Palette().sickly);
        meshes.sprayed = CropMeshes::Tufts(size, 0.62f, 4, Palette().sprayed);
        meshes.seedling = Plant("CellSeedling", 0.22f, Palette().sprout);
        meshes.plant = Plant("CellPlant", 0.5f, Palette().plant);
    }
    return meshes;
}

// Adds a hidden child to the cell. With a null mesh it gets no renderer and serves as an empty
// placeholder or as a parent for other objects.
GameObject* Overlay(World& world, GameObject& cell, const char* name,
                    const std::shared_ptr<Mesh>& mesh) {
    GameObject* o = world.CreateObject(name, &cell);
    if (mesh) {
        auto* r =
            o->AddComponent<MeshRenderer>(mesh, MaterialLibrary::Of(world).GetOrCreate("Scenery"));
        r->castShadows = false;  // a field of tufts casting shadows costs more than it shows
    }
    o->SetActive(false);
    return o;
}

std::shared_ptr<Material> StartGround(World& world, machineType job) {
    // The first cell makes every worked look (FieldLooksOf), so they come into being in the
    // same order whatever the job; the soil jobs then start from theirs, found by name.
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    // This is the last material FieldLooksOf makes, so finding it means the others are there too
    // and the lookups by name below succeed.
    if (!lib.Find("CellStubbleField")) FieldLooksOf(world);
    switch (job) {
        case machineType::grassCutter:
        case machineType::grassLiner:
            return Look(world, "CellMeadow", Palette().meadow);
        case machineType::haymaker:
        case machineType::grassPicker:
            // Darker than the cut grass tufts and hay that lie on it, so they stand out from the
            // ground.
            return Look(world, "CellCutMeadow", Palette().cutGrass * 0.85f);
        case machineType::landHorsch:
        case machineType::landHorschFreeMode:
            return lib.Find("CellStubbleField");
        case machineType::ruchAxis:
            return lib.Find("CellPloughed");
        case machineType::waterTanker:
        case machineType::pesticideSeeds:
            return lib.Find("CellSown");
        case machineType::sprayingTanker:
            return Look(world, "CellCropSoil", FarmPalette::Get().soil * 1.1f);
        case machineType::harvester:
            return Look(world, "CellWheatSoil", Palette().wheatSoil);
        default:
            return Look(world, "CellMeadow", Palette().meadow);
    }
}

}  // namespace

// Collects the looks of worked ground for a world, making whatever its library lacks. Further
// calls return the same materials, so cells that change look keep sharing them. The textured looks
// are white because their colours are already painted into the texture.
FieldLooks FieldLooksOf(World& world) {
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    FieldLooks looks;
    const Color soil = FarmPalette::Get().soil, wet = FarmPalette::Get().wetSoil;
    // `make` runs only when the library has no texture of that name, which saves copying the
    // pixels again. The new texture is registered so that the next call finds it.
    auto texture = [&](const std::string& name, auto make) {
        if (auto known = lib.FindTexture(name)) return known;
        auto made = make();
        lib.AddTexture(made);
        return made;
    };
    const Color seed = Palette().wheat, shoot = Palette().sprout, lilac = Palette().lilac;
    looks.farmedMat = Look(world, "CellPloughed", Color::White(), texture("CellFurrows", [&] {
                               return Rows("CellFurrows", soil * 1.12f, soil * 0.62f, nullptr, 8);
                           }));
    looks.ruchAxisFarmedMat =
        Look(world, "CellSown", Color::White(), texture("CellSownRows", [&] {
                 return Rows("CellSownRows", soil * 1.05f, soil * 0.7f, &seed, 16);
             }));
    looks.wateredLand =
        Look(world, "CellWatered", Color::White(),
             texture("CellWetRows",
                     [&] { return Rows("CellWetRows", wet * 1.15f, wet * 0.75f, &shoot, 16); }),
             0.55f);
    looks.pesticideSeeds = Look(
        world, "CellPesticide", Color::White(),
        texture("CellPesticideRows",
                [&] { return Rows("CellPesticideRows", soil * 0.95f, soil * 0.62f, &lilac, 16); }),
        0.2f);
    looks.sparyedLand = Look(
        world, "CellSprayed", Color::White(),
        texture("CellSprayedSoil",
                [&] { return Rows("CellSprayedSoil", wet * 1.35f, wet * 0.95f, nullptr, 16); }),
        0.45f);
    looks.harvestedMat =
        Look(world, "CellHarvested", Color::White(), texture("CellStubbleRows", [&] {
                 return Rows("CellStubbleRows", Palette().straw, Palette().stubbleSoil * 0.85f,
                             nullptr, 8);
             }));
    looks.freeUnFarmedLandMat =
        Look(world, "CellStubbleField", Color::White(), texture("CellStubbleField", [&] {
                 return Rows("CellStubbleField", Palette().straw * 0.95f, Palette().stubbleLine,
                             nullptr, 12);
             }));
    looks.freeFarmedLandMat = looks.farmedMat;
    // The plant's dimensions do not depend on the cell size, so the set for size 1 serves cells of
    // any size.
    looks.pesticideSeedFarmed = MeshesFor(1).plant;
    return looks;
}

// Lays one mown sheet under the whole field for the grass and hay jobs; the other jobs return
// early and get none.
void BuildFieldUnderlay(World& world, machineType job, float sizeX, float sizeZ,
                        GameObject& field) {
    switch (job) {
        case machineType::grassCutter:
        case machineType::grassLiner:
        case machineType::haymaker:
        case machineType::grassPicker:
        case machineType::grassCutterFreeMode:
            break;
        default:
            return;
    }
    // Mown ground in broad stripes, as a mower leaves it; one draw for the whole field.
    auto stripes = MaterialLibrary::Of(world).FindTexture("CellMownStripes");
    if (!stripes) {
        stripes = Rows("CellMownStripes", Palette().cutGrass * 1.08f, Palette().cutGrass * 0.86f,
                       nullptr, 32);
        MaterialLibrary::Of(world).AddTexture(stripes);
    }
    auto material = Look(world, "CellMown", Color::White(), stripes);
    // The pattern repeats once for every 6 units of width, so a field 30 wide gets 5 repeats. Each
    // repeat holds two stripes, as the period is 32 of 64 texels.
    material->SetTiling(sizeX / 6.0f, 1);
    GameObject* cutGround = world.CreateObject("cutGround", &field);
    // Lower than the cells' own ground, which BuildCellLooks puts at 0.04, so the two planes do
    // not flicker through each other when cell and field origins are level.
    cutGround->transform().SetLocalPosition({0, 0.02f, 0});
    auto* r = cutGround->AddComponent<MeshRenderer>(
        Meshes::Plane(sizeX, sizeZ, 1, 1, Color::White(), 4), material);
    r->castShadows = false;
}

// Every job leaves the same child order: the ground, then exactly two hidden overlays. Jobs with
// fewer real overlays fill up with "none", so a new case should also add two.
void BuildCellLooks(World& world, machineType job, float cellSize, GameObject& cell) {
    const CellMeshes& meshes = MeshesFor(cellSize);
    GameObject* ground = world.CreateObject("ground", &cell);
    ground->transform().SetLocalPosition({0, 0.04f, 0});
    auto* r = ground->AddComponent<MeshRenderer>(meshes.ground, StartGround(world, job));
    r->castShadows = false;
    switch (job) {
        case machineType::haymaker:
            Overlay(world, cell, "cutGrass", meshes.cutGrass);
            Overlay(world, cell, "none", nullptr);
            break;
        case machineType::grassPicker:
            Overlay(world, cell, "hayPile", meshes.hayPile);
            Overlay(world, cell, "none", nullptr);
            break;
        case machineType::landHorsch:
        case machineType::landHorschFreeMode:
        case machineType::ruchAxis:
            Overlay(world, cell, "none", nullptr);
            Overlay(world, cell, "none", nullptr);
            break;
        case machineType::waterTanker:
            Overlay(world, cell, "sprouts", meshes.sprouts);
            Overlay(world, cell, "none", nullptr);
            break;
        case machineType::pesticideSeeds: {
            // An empty parent for the four seedlings, so they count as one overlay and are shown
            // or hidden together.
            GameObject* plants = Overlay(world, cell, "plants", nullptr);
            // Quarter offsets keep the spacing even across cell borders: in cells of size 2 the
            // plants stand at -0.5 and 0.5, and the neighbour's first is at 1.5, again 1 apart.
            const float quarter = cellSize * 0.25f;
            const Vec3 at[4] = {{-quarter, 0, -quarter},
                                {quarter, 0, -quarter},
                                {-quarter, 0, quarter},
                                {quarter, 0, quarter}};
            for (int i = 0; i < 4; ++i) {
                GameObject* plant = world.CreateObject("plant." + std::to_string(i), plants);
                plant->transform().SetLocalPose(at[i],
                                                Quat::AngleAxis(float(i) * 37.0f, Vec3::Up()));
                plant
                    ->AddComponent<MeshRenderer>(meshes.seedling,
                                                 MaterialLibrary::Of(world).GetOrCreate("Scenery"))
                    ->castShadows = false;
            }
            Overlay(world, cell, "none", nullptr);
            break;
        }
        case machineType::sprayingTanker:
            Overlay(world, cell, "crop", meshes.sickly);
            Overlay(world, cell, "sprayedCrop", meshes.sprayed);
            break;
        case machineType::harvester:
            Overlay(world, cell, "wheat", meshes.wheat);
            Overlay(world, cell, "stubble", meshes.stubble);
            break;
        default:
            Overlay(world, cell, "grass", meshes.grass);
            Overlay(world, cell, "none", nullptr);
            break;
    }
}

}  // namespace furrow
