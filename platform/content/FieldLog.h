#pragma once
// What the content loaders read, field by field: the author's reference (docs/CONTENT.md) is made
// from it, so it cannot tell of a field, a bound or a default the loaders do not have.
//
//     FieldLog log;
//     {
//         FieldLog::Recording on(log, "world/map.json");
//         WorldMap::Load(file, map, error);        // every read notes itself
//     }
//     log.Fields("world/map.json");               // "roads[].width": number, 0.5..100, 8
//
// Off unless a Recording is open on this thread: a read then costs one test of a pointer. Paths
// are dotted, list indices folded ("roads.3.points.0" -> "roads[].points[]") and keys an author
// chooses written "<name>". A record read in several places (a pose, a zone) is a Shape: its
// fields are noted once under its own name and the places name it as their type.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace furrow {

class FieldLog {
  public:
    enum class Presence { Unknown, Required, Optional };

    /// One read, as a loader makes it.
    struct Read {
        std::string type;    // "number", "whole number", "text", "list", "record", a shape name
        std::string bounds;  // "0.5..100", "1..16 items", "one of a, b"; empty when none
        Presence presence = Presence::Unknown;
        std::string fallback;  // the value an absent optional field takes, as text
    };

    /// Every read of one folded path, merged.
    struct Field {
        std::string path;
        std::string type;
        std::vector<std::string> bounds;     // distinct, in the order met
        std::vector<std::string> fallbacks;  // distinct, in the order met
        Presence presence = Presence::Unknown;
        /// Required somewhere and optional elsewhere (a record shared by lists that differ).
        bool mixedPresence = false;
    };

    /// Fields of one file kind or shape, in the order first read.
    struct Kind {
        std::string name;
        bool shape = false;
        std::vector<Field> fields;
        /// Shapes read on the same value: a route point is a pose with more fields.
        std::vector<std::string> includes;
    };

    /// Notes the reads of this thread into `log` under the kind `kind` while it lives.
    class Recording {
      public:
        Recording(FieldLog& log, const std::string& kind);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

      private:
        FieldLog& log_;
        FieldLog* previous_;
        std::size_t frames_;
    };

    /// While it lives, reads below `base` are fields of the shape `name`, and `path` (in the
    /// enclosing kind) is noted as one of that shape. Does nothing when no Recording is open.
    class Shape {
      public:
        Shape(const std::string& path, const char* name, Presence presence,
              const std::string& base) {
            if (On()) Open(path, name, presence, base);
        }
        Shape(const std::string& path, const char* name, Presence presence = Presence::Unknown)
            : Shape(path, name, presence, path) {}
        ~Shape() {
            if (open_) Close();
        }
        Shape(const Shape&) = delete;
        Shape& operator=(const Shape&) = delete;

      private:
        void Open(const std::string& path, const std::string& name, Presence presence,
                  const std::string& base);
        void Close();
        bool open_ = false;
    };

    /// Notes nothing while it lives (a cache that loads a file of another kind on first use).
    class Pause {
      public:
        Pause() : previous_(active_) { active_ = nullptr; }
        ~Pause() { active_ = previous_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

      private:
        FieldLog* previous_;
    };

    /// True while a Recording is open on this thread. With none open anywhere (the game) it
    /// costs one load of a plain global.
    static bool On() {
        return recordings_.load(std::memory_order_relaxed) != 0 && active_ != nullptr;
    }
    /// Notes a read of `path` (unfolded, relative to the innermost shape's base).
    static void Note(const std::string& path, const Read& read);

    /// "levels.2.checkPoints.10.size" -> "levels[].checkPoints[].size".
    static std::string Fold(const std::string& path);
    /// A number as the docs show it (shortest form: 0.5, 100, 1e+06).
    static std::string Shown(double number);
    /// "min..max" of two numbers.
    static std::string Range(double min, double max);

    const std::vector<Kind>& kinds() const { return kinds_; }
    /// The kind or shape `name`; null when nothing of it was read.
    const Kind* Find(const std::string& name) const;

  private:
    struct Frame {
        std::size_t kind;
        std::string base;
    };
    Kind& KindNamed(const std::string& name, bool shape);
    void Add(std::size_t kind, const std::string& path, const Read& read);

    static thread_local FieldLog* active_;
    static std::atomic<int> recordings_;
    std::vector<Kind> kinds_;
    std::vector<Frame> frames_;
};

}  // namespace furrow
