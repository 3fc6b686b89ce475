/*
 * Fills a table from widget class to painter once, at construction, and then answers lookups by a
 * widget's run-time type.
 */
#include "platform/ui/paint/WidgetPainters.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/ButtonPainter.h"
#include "platform/ui/paint/ImagePainter.h"
#include "platform/ui/paint/PanelPainter.h"
#include "platform/ui/paint/SliderPainter.h"
#include "platform/ui/paint/TextPainter.h"

namespace furrow {

WidgetPainters::WidgetPainters() {
    Add<Text, TextPainter>();
    Add<Panel, PanelPainter>();
    Add<Button, ButtonPainter>();
    Add<Slider, SliderPainter>();
    Add<Image, ImagePainter>();
}

const WidgetPainter* WidgetPainters::For(const Widget* widget) const {
    if (!widget) return nullptr;
    // The match is on the exact type: an object of a class derived from Button does not find
    // ButtonPainter.
    auto it = byType_.find(std::type_index(typeid(*widget)));
    return it == byType_.end() ? nullptr : it->second.get();
}

bool WidgetPainters::AtlasOnly(const UiElement& e) const {
    const WidgetPainter* painter = For(e.widget);
    // Without a painter nothing is drawn, so no other texture can be involved.
    return !painter || painter->AtlasOnly(e);
}

}  // namespace furrow
