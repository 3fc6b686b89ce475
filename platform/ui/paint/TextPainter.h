#pragma once
#include <string>
#include <vector>

#include "platform/ui/paint/WidgetPainter.h"

namespace furrow {

/// A label: its text translated as it is drawn, in the bundled font (bold for headings), broken
/// into lines at spaces when it wraps, aligned in its box. Light text gets a dark outline, dark
/// text none, so it reads over a bright scene either way.
class TextPainter : public WidgetPainter {
  public:
    void Paint(const PaintContext& context, ImDrawList& dl, const UiElement& e) const override;

    /// Lines of `text` as they are drawn in a box `width` pixels wide (breaking at spaces when
    /// `wrap`), for a font size in pixels.
    static std::vector<std::string> Lines(const UiFonts& fonts, const std::string& text,
                                          float fontPx, bool bold, bool wrap, float width);
};

}  // namespace furrow
