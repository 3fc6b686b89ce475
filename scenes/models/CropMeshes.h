#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace furrow {

/// The crops of a field cell. Every mesh sits on y = 0, centred on the cell.
class CropMeshes {
  public:
    /// Rows of crop tufts on a square cell `size` wide, `height` tall, with simpler stand-ins
    /// for distance (plain ridges past 35 m, a block past 90 m).
    static std::shared_ptr<Mesh> Tufts(float size, float height, int rows,
                                       const Color& color = Color::White());
    /// The near tufts alone, without stand-ins.
    static std::shared_ptr<Mesh> TuftsDetail(float size, float height, int rows,
                                             const Color& color = Color::White());
};

}  // namespace furrow
