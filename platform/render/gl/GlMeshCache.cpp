/*
 * Builds GL vertex and index buffers from a mesh's CPU data and hands them out for instanced
 * drawing. A draw calls Get first, then BindInstances, which leaves the entry's vertex array bound
 * for the draw call itself. Get also stamps the entry with the frame number, and Collect later
 * judges its age by that stamp.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <cstddef>
#include <vector>

#include "platform/render/Mesh.h"

namespace furrow {

namespace {

struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    uint32_t rgba;
};
// Eight floats and four colour bytes give 32 + 4 = 36, so there is no padding.
static_assert(sizeof(GpuVertex) == 36);

}  // namespace

GlMeshCache::GlMeshCache() { glGenBuffers(1, &instances_); }

GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
    glDeleteBuffers(1, &instances_);
}

// The reference survives later insertions, because unordered_map never moves its elements, but not
// a Collect that erases the entry.
const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, uint64_t frame) {
    Entry& e = entries_[mesh.id()];
    e.lastUsedFrame = frame;
    // The vao test matters for a new entry: its version starts at 0, which a mesh's own version
    // could equal.
    if (e.vao && e.version == mesh.version()) return e;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              (void*)offsetof(GpuVertex, px));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              (void*)offsetof(GpuVertex, nx));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              (void*)offsetof(GpuVertex, u));
        glEnableVertexAttribArray(3);
        // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              (void*)offsetof(GpuVertex, rgba));
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64, (void*)(size_t(i) * 16));
            glVertexAttribDivisor(4 + i, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        glBindVertexArray(0);
    }
    std::vector<GpuVertex> verts;
    verts.reserve(mesh.vertices().size());
    for (const Vertex& v : mesh.vertices())
        verts.push_back({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                         v.normal.z, v.u, v.v, v.color.ToRgba8()});
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this entry's array must be bound
    // first or another one would be changed.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    e.indexCount = GLsizei(mesh.indices().size());
    e.version = mesh.version();
    return e;
}

// The offset selects a batch's first matrix: for first = 3 it is 3 * 64 = 192, and the columns
// start at 192, 208, 224 and 240.
void GlMeshCache::BindInstances(const Entry& e, size_t offset) const {
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64, (void*)(offset + size_t(i) * 16));
}

void GlMeshCache::Collect(uint64_t frame, uint64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Unsigned subtraction: `frame` must not be below a stored stamp, or the age wraps to a
        // huge number. With maxAge 600, an age of exactly 600 is kept.
        if (frame - it->second.lastUsedFrame > maxAge) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace furrow
