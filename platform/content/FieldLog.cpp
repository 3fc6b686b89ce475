/*
 * Merges the field reads of content loaders into a description of each file kind and shape. A
 * Recording makes a log active on its thread and pushes a frame; a Shape pushes a further frame,
 * and Note files a read under the innermost one. Frames form a stack, so Recordings and Shapes
 * must end in the reverse order of their start. Add then folds repeated reads of a path into one
 * Field.
 */
#include "platform/content/FieldLog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace furrow {

thread_local FieldLog* FieldLog::active_ = nullptr;
std::atomic<int> FieldLog::recordings_{0};

namespace {

bool AllDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// `path` seen from a shape whose fields lie below `base`; empty for the shape's value itself.
std::string Below(const std::string& path, const std::string& base) {
    if (base.empty()) return path;
    if (path == base) return "";
    // The dot check stops "roads.30" from passing as part of "roads.3"; "roads.3.width" gives
    // "width". A path outside the base is returned whole.
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
        path[base.size()] == '.')
        return path.substr(base.size() + 1);
    return path;
}

void AddDistinct(std::vector<std::string>& list, const std::string& item) {
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

bool Generic(const std::string& type) { return type == "record" || type == "list"; }

}  // namespace

FieldLog::Recording::Recording(FieldLog& log, const std::string& kind)
    : log_(log), previous_(active_), frames_(log.frames_.size()) {
    const Kind& k = log.KindNamed(kind, false);
    // Frames hold an index rather than a pointer, because adding a kind can move the vector's
    // elements.
    log.frames_.push_back({std::size_t(&k - log.kinds_.data()), ""});
    active_ = &log;
    ++recordings_;
}

FieldLog::Recording::~Recording() {
    // Cuts the stack back to its size before this recording.
    log_.frames_.resize(frames_);
    active_ = previous_;
    --recordings_;
}

void FieldLog::Shape::Open(const std::string& path, const std::string& name, Presence presence,
                           const std::string& base) {
    if (active_->frames_.empty()) return;
    const Frame& frame = active_->frames_.back();
    // A path below the enclosing base is a field whose type is this shape. An empty result means
    // the shape describes the enclosing value itself, so it is listed as an include, unless it is
    // the same kind.
    if (!Below(path, frame.base).empty()) {
        Note(path, {name, "", presence, ""});
    } else if (active_->kinds_[frame.kind].name != name) {
        AddDistinct(active_->kinds_[frame.kind].includes, name);
    }
    const Kind& k = active_->KindNamed(name, true);
    active_->frames_.push_back({std::size_t(&k - active_->kinds_.data()), base});
    open_ = true;
}

// Pops from the active log, so the log that was active at Open must be active again here.
void FieldLog::Shape::Close() { active_->frames_.pop_back(); }

void FieldLog::Note(const std::string& path, const Read& read) {
    if (!active_ || active_->frames_.empty()) return;
    const Frame& frame = active_->frames_.back();
    const std::string below = Below(path, frame.base);
    if (below.empty()) return;  // the shape's own value, noted where it is used
    active_->Add(frame.kind, Fold(below), read);
}

std::string FieldLog::Fold(const std::string& path) {
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('.', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // An index attaches without a dot: "roads.3.points.0" grows as "roads", "roads[]",
        // "roads[].points", "roads[].points[]".
        if (AllDigits(part))
            out += "[]";
        else
            out += (out.empty() ? "" : ".") + part;
        start = end + 1;
    }
    return out;
}

std::string FieldLog::Shown(double number) {
    char text[40];
    // Whole numbers below 1e15 print in full; others get six significant digits, so 0.1234567
    // shows as 0.123457.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", number);
    else
        std::snprintf(text, sizeof text, "%g", number);
    return text;
}

std::string FieldLog::Range(double min, double max) { return Shown(min) + ".." + Shown(max); }

const FieldLog::Kind* FieldLog::Find(const std::string& name) const {
    for (const Kind& k : kinds_)
        if (k.name == name) return &k;
    return nullptr;
}

// The shape flag counts only when the kind is created. The reference is good until the next new
// kind is added.
FieldLog::Kind& FieldLog::KindNamed(const std::string& name, bool shape) {
    for (Kind& k : kinds_)
        if (k.name == name) return k;
    Kind kind;
    kind.name = name;
    kind.shape = shape;
    kinds_.push_back(std::move(kind));
    return kinds_.back();
}

void FieldLog::Add(std::size_t kind, const std::string& path, const Read& read) {
    std::vector<Field>& fields = kinds_[kind].fields;
    auto it =
        std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.path == path; });
    if (it == fields.end()) {
        fields.push_back({path, {}, {}, {}, Presence::Unknown, false});
        it = fields.end() - 1;
    }
    // A specific type replaces a generic one, so "record" then "pose" gives "pose"; two specific
    // ones join, as in "number or text". A generic read never displaces a specific type.
    Field& f = *it;
    // A bare read of a record or a list says less than a read that names its shape.
    if (f.type.empty() || (Generic(f.type) && !read.type.empty() && !Generic(read.type)))
        f.type = read.type;
    else if (!read.type.empty() && !Generic(read.type) && f.type != read.type &&
             f.type.find(" or " + read.type) == std::string::npos)
        f.type += " or " + read.type;
    AddDistinct(f.bounds, read.bounds);
    if (read.presence == Presence::Optional) AddDistinct(f.fallbacks, read.fallback);
    // A read of unknown presence still adds its type and bounds, but cannot cause a mix. Required
    // followed by Optional keeps Required and sets mixedPresence.
    if (read.presence == Presence::Unknown) return;
    if (f.presence == Presence::Unknown)
        f.presence = read.presence;
    else if (f.presence != read.presence)
        f.mixedPresence = true;
}

}  // namespace furrow
