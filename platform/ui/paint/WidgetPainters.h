#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/ui/paint/WidgetPainter.h"

namespace furrow {

class Widget;

/// The painter of each widget kind, looked up by the widget's type: a new kind of widget is one
/// painter class and one line in the constructor. A widget of a kind without a painter is not
/// drawn.
class WidgetPainters {
  public:
    WidgetPainters();

    /// The painter for this widget's kind, or null.
    const WidgetPainter* For(const Widget* widget) const;
    /// Whether the element's widget is drawn with the font atlas alone (see WidgetPainter).
    bool AtlasOnly(const UiElement& e) const;

  private:
    template <class W, class P>
    void Add() {
        byType_[std::type_index(typeid(W))] = std::make_unique<P>();
    }

    std::unordered_map<std::type_index, std::unique_ptr<WidgetPainter>> byType_;
};

}  // namespace furrow
