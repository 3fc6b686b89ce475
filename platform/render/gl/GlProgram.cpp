/*
 * Compiles two shaders, links them and swaps the result in only once everything has succeeded, so
 * a failed Build leaves the previous program and its locations usable. The setters write to
 * whichever program is current, so Use must come before Set.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/core/Math.h"

namespace furrow {

namespace {

// Returns 0 on failure, with the shader already deleted and `error` filled; otherwise the caller
// owns the shader.
GLuint Compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error =
            std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only flagged here; GL frees them once the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program, so those of the old one must go.
    locations_.clear();
    return true;
}

GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A name the program does not use is cached as -1, which glUniform calls silently ignore.
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, const Vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }

void GlProgram::Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m);
}

}  // namespace furrow
