/*
 * Checks how materials are shared and how they report change. The library and the renderers hand
 * out the same object, so an edit made in place shows through its other holders, and a rising
 * version number tells them to read it again. Materials are kept by name across scene loads, which
 * is how a skin chosen in the menu reaches play. The last tests cover the look a sky material
 * gives the settings and pixel access outside a texture.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"

namespace furrow {
namespace {

constexpr Color kShedRed = Color::Hex(0xB23A2E);

TEST(Material, ASkinSetOnTheSharedMaterialReachesEveryRendererEvenAfterASceneChange) {
    World world;
    world.scenes().Register("MainMenu", [](World& w) {
        // The menu puts a skin on the gameplay tractor's material.
        auto mat = MaterialLibrary::Of(w).GetOrCreate("TractorGameplay", Color::Hex(0xD62828));
        mat->SetTexture(Texture::Stripes("Skin2", 16, Color::White(), Color::Black(), 2, true));
    });
    world.scenes().Register("GamePlay", [](World& w) {
        // The menu scene was loaded first, so this asks for a name the library already has and
        // gets that same material, skin included. If a scene change emptied the library, the Skin2
        // check below would fail.
        auto mat = MaterialLibrary::Of(w).GetOrCreate("TractorGameplay", Color::Hex(0xD62828));
        for (const char* part : {"Body", "Hood"})
            w.CreateObject(part)->AddComponent<MeshRenderer>(Meshes::Named("Cube"), mat);
    });
    ASSERT_TRUE(world.scenes().LoadScene("MainMenu"));
    ASSERT_TRUE(world.scenes().LoadScene("GamePlay"));
    auto* body = world.Find("Body")->GetComponent<MeshRenderer>();
    auto* hood = world.Find("Hood")->GetComponent<MeshRenderer>();
    ASSERT_EQ(body->sharedMaterial(), hood->sharedMaterial());
    ASSERT_TRUE(body->sharedMaterial()->texture());
    EXPECT_EQ(body->sharedMaterial()->texture()->name(), "Skin2");

    auto next = Texture::Solid("Skin3", Color::Hex(0x2B6CD4));
    // Read before the edit: the material is changed in place and its pointer stays the same, so
    // the version is what shows the change.
    uint64_t before = hood->sharedMaterial()->version();
    body->sharedMaterial()->SetTexture(next);
    EXPECT_EQ(hood->sharedMaterial()->texture(), next);
    EXPECT_GT(hood->sharedMaterial()->version(), before)
        << "the renderer re-reads changed materials";
}

TEST(Material, LibraryLookupsAndClones) {
    World world;
    MaterialLibrary& lib = MaterialLibrary::Of(world);
    EXPECT_EQ(lib.Find("Nope"), nullptr);
    auto a = lib.GetOrCreate("Shed", kShedRed);
    EXPECT_EQ(lib.GetOrCreate("Shed", Color::White()), a) << "a second ask returns the first";
    EXPECT_EQ(a->color(), kShedRed);
    // A clone is its own material: changing it leaves the shared one alone.
    auto own = a->Clone("ShedDoor");
    own->SetColor(Color::White());
    EXPECT_EQ(a->color(), kShedRed);
    EXPECT_NE(own->id(), a->id());
    lib.AddTexture(Texture::Solid("Lock", Color::Black()));
    EXPECT_TRUE(lib.FindTexture("Lock"));
    EXPECT_FALSE(lib.FindTexture("lock")) << "names are exact";
}

TEST(Material, SkyMaterialSetsTheWeatherLook) {
    World world;
    RenderSettings& rs = RenderSettings::Of(world);
    EXPECT_EQ(rs.look().weather, SkyLook::Weather::Clear);
    SkyLook wet;
    wet.weather = SkyLook::Weather::Rain;
    wet.groundTint = 0.7f;
    wet.fogEnd = 200;
    rs.SetSkybox(Material::Sky("Rainy", wet));
    SkyLook rain = rs.look();
    EXPECT_EQ(rain.weather, SkyLook::Weather::Rain);
    EXPECT_FLOAT_EQ(rain.groundTint, 0.7f);
    EXPECT_FLOAT_EQ(rain.fogEnd, 200.0f);
    // A plain material as the sky counts as a clear sky of its colour.
    rs.SetSkybox(Material::Make("Dusk", Color::Hex(0x804060)));
    EXPECT_EQ(rs.look().weather, SkyLook::Weather::Clear);
    EXPECT_EQ(rs.look().zenith, Color::Hex(0x804060));
}

TEST(Texture, ShortPixelBuffersArePaddedAndOutOfRangePixelsIgnored) {
    // A 4 x 4 texture at 4 bytes a pixel needs 64 bytes and gets 10 zeros. Pixel (3, 3) starts at
    // byte 60, inside the padding, so its white shows what the missing bytes are filled with.
    Texture t("t", 4, 4, std::vector<uint8_t>(10, 0));
    EXPECT_EQ(t.pixels().size(), 64u);
    EXPECT_EQ(t.Pixel(3, 3), Color::White());
    uint64_t v = t.version();
    t.SetPixel(9, 9, Color::Black());
    // A read outside the texture answers with zero alpha.
    EXPECT_EQ(t.Pixel(9, 9).a, 0.0f);
    t.SetPixel(1, 2, Color::Black());
    EXPECT_EQ(t.Pixel(1, 2), Color::Black());
    EXPECT_GT(t.version(), v);
}

}  // namespace
}  // namespace furrow
