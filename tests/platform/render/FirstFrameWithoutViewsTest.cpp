// The first scene of a run shows its first frame without the view, and draws the view from the
// next frame on; scenes loaded later (or a camera that was off anyway) are left as they are.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FirstFrameWithoutViews.h"

namespace furrow {
namespace {

Camera* ShowroomCamera(World& world, bool on = true) {
    GameObject* o = world.CreateObject("cameraMain");
    auto* camera = o->AddComponent<Camera>();
    camera->SetEnabled(on);
    o->AddComponent<FirstFrameWithoutViews>();
    return camera;
}

TEST(FirstFrameWithoutViews, TheFirstSceneOfARunDrawsItsViewFromTheSecondFrame) {
    FirstFrameWithoutViews::ResetForTests();
    World world;
    world.scenes().Register("Menu", [](World& w) { ShowroomCamera(w); });
    ASSERT_TRUE(world.scenes().LoadScene("Menu"));
    Camera* camera = world.Find("cameraMain")->GetComponent<Camera>();
    EXPECT_FALSE(camera->enabled()) << "the first frame goes out without the view";
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(camera->enabled());
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(camera->enabled()) << "on before the second frame is drawn";
    world.RunFrames(5);
    EXPECT_TRUE(camera->enabled());

    // Back in the menu later: the shaders are made, the view is there at once.
    ASSERT_TRUE(world.scenes().LoadScene("Menu"));
    EXPECT_TRUE(world.Find("cameraMain")->GetComponent<Camera>()->enabled());
}

TEST(FirstFrameWithoutViews, ACameraThatIsOffStaysOff) {
    FirstFrameWithoutViews::ResetForTests();
    World world;
    Camera* camera = ShowroomCamera(world, false);
    world.RunFrames(3);
    EXPECT_FALSE(camera->enabled());
}

}  // namespace
}  // namespace furrow
