#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace furrow {

/// A text label.
class Text : public Widget {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string text) : Text() { text_ = std::move(text); }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// Height of a line in reference pixels (scaled with the canvas).
    float fontSize = 40;
    bool bold = false;
    /// Break lines at the rectangle's width.
    bool wrap = true;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;

  private:
    std::string text_;
};

}  // namespace furrow
