#pragma once

struct ImFont;

namespace furrow {

class TextHalos;
class UiShapes;

/// What the painters draw text and rounded shapes with: the fonts baked for the window's scale,
/// and the text halos and rounded corners baked beside them in the same atlas. The window's
/// ImGui layer holds them.
class UiFonts {
  public:
    /// Text styles, in reference pixels on a 1080-pixel-high screen.
    enum class FontRole { Body, Button, Heading, Title };

    virtual ~UiFonts() = default;
    /// The baked font nearest above `pixelSize` for a role (bold for buttons and headings).
    virtual ImFont* Font(FontRole role, float pixelSize) const = 0;
    /// The outlines baked beside the fonts' glyphs.
    virtual const TextHalos& halos() const = 0;
    /// Rounded boxes and discs drawn with the atlas's baked corners.
    virtual const UiShapes& shapes() const = 0;
};

}  // namespace furrow
