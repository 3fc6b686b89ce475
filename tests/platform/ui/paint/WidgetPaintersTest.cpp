/*
 * Runs a table of widget kinds through one WidgetPainters and checks two answers for each: whether
 * For() finds a painter, and whether AtlasOnly() says the element draws from the font atlas alone.
 * Each row builds its widget on a fresh object in a shared World. The painters found are also
 * gathered in a set, so the rows together show how many distinct ones there are.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/WidgetPainters.h"

namespace furrow {
namespace {

/// A widget kind nobody wrote a painter for.
class Gauge : public Widget {};

struct KindCase {
    const char* what;
    std::function<Widget*(GameObject&)> make;
    bool painted;
    /// Drawn from the font atlas alone, so the skins may hold it.
    bool atlasOnly;
};

TEST(WidgetPainters, EachKindHasItsPainterAndOnlyPicturesStayOutOfTheSkins) {
    const KindCase cases[] = {
        {"a label", [](GameObject& o) { return o.AddComponent<Text>(); }, true, true},
        {"a panel", [](GameObject& o) { return o.AddComponent<Panel>(); }, true, true},
        {"a slider", [](GameObject& o) { return o.AddComponent<Slider>(); }, true, true},
        {"a plain button", [](GameObject& o) { return o.AddComponent<Button>(); }, true, true},
        {"a button with a picture on it",
         [](GameObject& o) {
             // The row hands back the Button, so the picture can only be noticed through the Image
             // on the same object.
             o.AddComponent<Image>()->SetTexture("coin");
             return o.AddComponent<Button>();
         },
         true, false},
        {"a button over an image without a picture",
         [](GameObject& o) {
             o.AddComponent<Image>();
             return o.AddComponent<Button>();
         },
         true, true},
        {"an image without a picture", [](GameObject& o) { return o.AddComponent<Image>(); }, true,
         true},
        {"a picture",
         [](GameObject& o) {
             auto* image = o.AddComponent<Image>();
             image->SetTexture("coin");
             return image;
         },
         true, false},
        {"a kind without a painter", [](GameObject& o) { return o.AddComponent<Gauge>(); }, false,
         true},
    };
    World world;
    const WidgetPainters painters;
    std::set<const WidgetPainter*> kinds;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = world.CreateObject(c.what);
        UiElement e;
        e.object = o;
        e.widget = c.make(*o);
        const WidgetPainter* painter = painters.For(e.widget);
        EXPECT_EQ(painter != nullptr, c.painted);
        // Null is the right answer for Gauge and stays out of the set, where it would count as a
        // sixth kind.
        if (painter) kinds.insert(painter);
        EXPECT_EQ(painters.AtlasOnly(e), c.atlasOnly);
    }
    // Eight of the nine rows are painted; the three buttons share one painter and the two images
    // another, which leaves five.
    EXPECT_EQ(kinds.size(), 5u) << "one painter a kind: label, panel, slider, button, image";
    EXPECT_EQ(painters.For(nullptr), nullptr);
}

}  // namespace
}  // namespace furrow
