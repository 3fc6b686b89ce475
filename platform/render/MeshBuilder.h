#pragma once
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace furrow {

/// Adds flat-shaded shapes to a mesh, each placed by a pose (the builder's current transform
/// times the shape's own centre and rotation). Faces are wound so they face outward.
class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    /// Texture coordinates for a vertex from its mesh-space position and face normal; the
    /// default gives each face its own 0..1 square.
    using UvFunction =
        std::function<void(const Vec3& position, const Vec3& normal, float& u, float& v)>;
    void SetUv(UvFunction uv) { uv_ = std::move(uv); }
    /// Every later shape is moved by `m` first.
    void SetTransform(const Mat4& m) { transform_ = m; }

    /// A quad, wound to face `outward` whatever order the corners come in.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
              const Vec3& outward);
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color,
                  const Vec3& outward);
    /// Faces of a box, in its own axes: leave out those nobody sees (a post's foot in the
    /// ground, the ends of a rail), as every triangle costs a software rasteriser.
    enum BoxFace : unsigned {
        kRight = 1,
        kLeft = 2,
        kTop = 4,
        kBottom = 8,
        kFront = 16,
        kBack = 32,
        kAllFaces = 63,
    };
    /// A box of `size` centred at `center`, turned by `rotation`, with the `faces` asked for.
    void Box(const Vec3& center, const Vec3& size, const Color& color,
             const Quat& rotation = Quat::Identity(), unsigned faces = kAllFaces);
    /// A box whose top is narrower than its bottom (`topScale` of the bottom size in X and Z).
    void Frustum(const Vec3& baseCenter, const Vec3& size, float topScaleX, float topScaleZ,
                 const Color& color);
    /// A cylinder with its axis along the rotation's Y, centred.
    void Cylinder(const Vec3& center, float radius, float height, int segments, const Color& color,
                  const Quat& rotation = Quat::Identity(), bool caps = true);
    /// A ring (tube wall) between two radii, along the rotation's Y.
    void Ring(const Vec3& center, float innerRadius, float outerRadius, float height, int segments,
              const Color& color, const Quat& rotation = Quat::Identity());
    /// A cone, base centre at `base`, along the rotation's Y (`base` false: no bottom disc).
    void Cone(const Vec3& base, float radius, float height, int segments, const Color& color,
              const Quat& rotation = Quat::Identity(), bool cap = true);
    /// A prism whose cross-section is the triangle (-w/2,0) (w/2,0) (0,h) in XY, `depth` along Z.
    void Gable(const Vec3& baseCenter, float width, float height, float depth, const Color& color);
    /// A faceted ball.
    void Ball(const Vec3& center, float radius, int subdivisions, const Color& color,
              const Vec3& squash = Vec3(1, 1, 1));

  private:
    Vec3 P(const Vec3& p) const { return transform_.TransformPoint(p); }
    void Face(const Vec3* corners, int count, const Color& color, const Vec3& outward);

    Mesh& mesh_;
    Mat4 transform_;
    UvFunction uv_;
};

}  // namespace furrow
