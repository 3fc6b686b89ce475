#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace furrow {

class Mesh;

/// GPU copies of meshes, keyed by mesh id and refreshed when a mesh's version changes. Every
/// vertex array also carries the per-instance model matrix (attributes 4..7), read from the
/// instance buffer at an offset the caller sets before each instanced draw.
class GlMeshCache {
  public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The uploaded mesh (uploaded now if new or changed).
    const Entry& Get(const Mesh& mesh, uint64_t frame);
    /// Fills the next instance buffer of the ring with this pass's matrices. Each pass of a
    /// frame gets its own buffer: refilling one that queued draws still read would make a
    /// software renderer finish those draws first.
    void UploadInstances(const void* data, size_t bytes);
    /// Points the instance attributes of `entry` at byte `offset` of the last uploaded buffer.
    void BindInstances(const Entry& entry, size_t offset) const;
    /// Drops meshes not drawn for a while (their Mesh objects are likely gone).
    void Collect(uint64_t frame, uint64_t maxAge);
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<uint64_t, Entry> entries_;
    static constexpr int kRing = 6;
    GLuint instances_[kRing] = {};
    int ring_ = 0;
};

}  // namespace furrow
