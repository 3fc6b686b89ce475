#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace furrow {

/// A picture: a texture by name (drawn tinted by `color`), or a plain coloured shape when no
/// texture is set. Code swaps pictures with SetTexture.
class Image : public Widget {
  public:
    Image() = default;
    explicit Image(std::string texture) : texture_(std::move(texture)) {}

    const std::string& texture() const { return texture_; }
    /// Texture name as the renderer's texture library knows it; empty for a plain shape.
    void SetTexture(std::string name) { texture_ = std::move(name); }
    /// Keep the picture's proportions inside the rectangle.
    bool preserveAspect = true;
    /// Part of the picture shown, from the left, 0..1.
    float fillAmount = 1;
    float cornerRadius = 0;

  private:
    std::string texture_;
};

}  // namespace furrow
