#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace furrow {

struct Mat4;
struct Vec3;

/// A linked vertex + fragment shader pair with cached uniform locations.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure returns false and puts the driver's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    GLint Location(const char* name);
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, float x, float y) { glUniform2f(Location(name), x, y); }
    void Set(const char* name, float x, float y, float z) { glUniform3f(Location(name), x, y, z); }
    void Set(const char* name, float x, float y, float z, float w) {
        glUniform4f(Location(name), x, y, z, w);
    }
    void Set(const char* name, const Vec3& v);
    void Set(const char* name, const Mat4& m);

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace furrow
