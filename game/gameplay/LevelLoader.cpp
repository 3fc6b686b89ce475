/*
 * Turns level JSON into the records of LevelData.h and refuses values the game could not play. The
 * Load functions fetch a file's text and pass it to the matching Parse function, which has the
 * JSON parsed and walks the tree with one reader per record, built from small readers for numbers,
 * texts, poses and lists. A Where carries the place in the file down through the readers, and its
 * Fail throws a Fault with a complete message. ParseLevels catches faults level by level so that
 * later levels are still checked, and ParseFile turns what remains into a result with an error and
 * no levels. While the field log is on, the readers also note the type, bounds and default of the
 * fields they look for.
 */
#include "game/gameplay/LevelLoader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/ContentFolder.h"
#include "platform/content/FieldLog.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

using nlohmann::json;

/// A fault in a level file; the message is complete ("file: level n: field: problem").
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where in the file the reader is, for messages.
struct Where {
    std::string prefix;  // "checkpoint.json: level 3 (index 2)"

    // Never returns, and the readers rely on that: after a failed null check they go on to use the
    // pointer without an else. A message reads like "checkpoint.json: level 3 (index 2): startPos:
    // missing start pose".
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw Fault(prefix + ": " + field + ": " + problem);
    }
};

// Builds the dotted path used in messages and in the field log: "fields.0" and "yaw" give
// "fields.0.yaw". Fields at the top of a level pass an empty parent and keep their bare key.
std::string Join(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}

using Presence = FieldLog::Presence;

/// Notes a read for the authors' reference; nothing unless the field log records.
void Noted(const std::string& field, const std::string& type, const std::string& bounds,
           Presence presence, const std::string& fallback = "") {
    // The arguments are already built when this test runs, so most callers ask On() themselves
    // first and spare an ordinary load the work of composing range texts.
    if (FieldLog::On()) FieldLog::Note(field, {type, bounds, presence, fallback});
}

std::string Shown(const Vec3& v) {
    return "[" + FieldLog::Shown(v.x) + ", " + FieldLog::Shown(v.y) + ", " + FieldLog::Shown(v.z) +
           "]";
}

/// How a point reads; every coordinate within the reach of any coordinate.
std::string PointBounds() {
    return "[x, y, z] or [x, z], each " +
           FieldLog::Range(-LevelLoader::kMaxCoordinate, LevelLoader::kMaxCoordinate);
}

// Looks up a key and treats an explicit null like an absent one, so "yaw": null falls back and a
// required key set to null is reported as missing. The pointer leads into the parsed document and
// is good only while that document lives.
const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

/// A number within ±`limit` (by default the reach of any coordinate).
float ReadNumber(const json& v, const Where& at, const std::string& field,
                 double limit = LevelLoader::kMaxCoordinate) {
    // Whole numbers and fractions both pass. The checks are done on the double, before the value
    // is narrowed to float.
    if (!v.is_number()) at.Fail(field, "expected a number");
    double d = v.get<double>();
    // This has to come before the limit check, because a comparison with NaN is false and would
    // let it through.
    if (!std::isfinite(d)) at.Fail(field, "expected a finite number");
    if (std::fabs(d) > limit) at.Fail(field, "beyond ±" + std::to_string(int64_t(limit)));
    return float(d);
}

int ReadInteger(const json& v, const Where& at, const std::string& field, int minimum,
                int maximum) {
    // A number written with a fraction part is refused even when it is whole: 5 passes, 5.0 does
    // not.
    if (!v.is_number_integer()) at.Fail(field, "expected a whole number");
    // An unsigned value beyond the signed range would turn negative in the conversion below:
    // 9223372036854775808 becomes the lowest int64_t and would be reported as too small. The flag
    // makes it fail as too large.
    const bool huge = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX);
    auto i = v.get<int64_t>();
    if (huge || i > maximum) at.Fail(field, "must be at most " + std::to_string(maximum));
    if (i < minimum) at.Fail(field, "must be at least " + std::to_string(minimum));
    // The cast loses nothing, since the value now lies between two int bounds.
    return int(i);
}

int RequiredInteger(const json& o, const char* key, const Where& at, const std::string& parent,
                    int minimum, int maximum) {
    const std::string field = Join(parent, key);
    if (FieldLog::On())
        Noted(field, "whole number", FieldLog::Range(minimum, maximum), Presence::Required);
    const json* v = Member(o, key);
    if (!v) at.Fail(field, "missing");
    return ReadInteger(*v, at, field, minimum, maximum);
}

// Returns the fallback as it is when the key is absent. The bounds apply to values from the file,
// so a caller's fallback has to make sense by itself.
int OptionalInteger(const json& o, const char* key, const Where& at, const std::string& parent,
                    int fallback, int minimum, int maximum) {
    if (FieldLog::On())
        Noted(Join(parent, key), "whole number", FieldLog::Range(minimum, maximum),
              Presence::Optional, FieldLog::Shown(fallback));
    const json* v = Member(o, key);
    if (!v) return fallback;
    return ReadInteger(*v, at, Join(parent, key), minimum, maximum);
}

std::string PositiveBounds(double maximum) {
    return "above 0, at most " + FieldLog::Shown(maximum);
}

float ReadPositive(const json& v, const Where& at, const std::string& field, double maximum) {
    float f = ReadNumber(v, at, field, maximum);
    // Tested after narrowing to float, so a positive double too small for a float, such as 1e-60,
    // has become 0 and is refused too.
    if (!(f > 0)) at.Fail(field, "must be above 0");
    return f;
}

float OptionalPositive(const json& o, const char* key, const Where& at, const std::string& parent,
                       float fallback, double maximum) {
    if (FieldLog::On())
        Noted(Join(parent, key), "number", PositiveBounds(maximum), Presence::Optional,
              FieldLog::Shown(fallback));
    const json* v = Member(o, key);
    if (!v) return fallback;
    return ReadPositive(*v, at, Join(parent, key), maximum);
}

float RequiredPositive(const json& o, const char* key, const Where& at, const std::string& parent,
                       double maximum) {
    const std::string field = Join(parent, key);
    if (FieldLog::On()) Noted(field, "number", PositiveBounds(maximum), Presence::Required);
    const json* v = Member(o, key);
    if (!v) at.Fail(field, "missing");
    return ReadPositive(*v, at, field, maximum);
}

bool OptionalBool(const json& o, const char* key, const Where& at, const std::string& parent,
                  bool fallback) {
    if (FieldLog::On())
        Noted(Join(parent, key), "true or false", "", Presence::Optional,
              fallback ? "true" : "false");
    const json* v = Member(o, key);
    if (!v) return fallback;
    // There is no conversion from other types: 0, 1 and "true" in quotes are faults.
    if (!v->is_boolean()) at.Fail(Join(parent, key), "expected true or false");
    return v->get<bool>();
}

std::string OptionalText(const json& o, const char* key, const Where& at, const std::string& parent,
                         std::string fallback) {
    if (FieldLog::On())
        Noted(Join(parent, key), "text", "", Presence::Optional, "\"" + fallback + "\"");
    const json* v = Member(o, key);
    if (!v) return fallback;
    if (!v->is_string()) at.Fail(Join(parent, key), "expected a text");
    return v->get<std::string>();
}

/// [x, y, z], or [x, z] on the ground.
Vec3 ReadVec3(const json& v, const Where& at, const std::string& field) {
    // The type test comes first, so that a list of the right length is certain before its items
    // are indexed.
    if (!v.is_array() || (v.size() != 3 && v.size() != 2))
        at.Fail(field, "expected [x, y, z] or [x, z] in metres");
    // The short form puts the point at height 0: [12, 30] becomes x 12, y 0, z 30.
    if (v.size() == 2) return {ReadNumber(v[0], at, field), 0, ReadNumber(v[1], at, field)};
    return {ReadNumber(v[0], at, field), ReadNumber(v[1], at, field), ReadNumber(v[2], at, field)};
}

/// An optional size [width, height, depth] in metres under `key`, every side above 0.
Vec3 OptionalSize(const json& o, const char* key, const Where& at, const std::string& parent,
                  Vec3 fallback) {
    if (FieldLog::On())
        Noted(Join(parent, key), "size",
              "[width, height, depth] or [width, depth], each above 0, at most " +
                  FieldLog::Shown(LevelLoader::kMaxCoordinate),
              Presence::Optional, Shown(fallback));
    const json* v = Member(o, key);
    // Like the other optional readers, this hands back the caller's fallback unchecked. In
    // practice it is the size a record type starts out with.
    if (!v) return fallback;
    const std::string field = Join(parent, key);
    const Vec3 size = ReadVec3(*v, at, field);
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) at.Fail(field, "every side must be above 0");
    return size;
}

// Reads position and turn from the object it is given. Route points, machines and zones pass their
// whole record here, so their "position" and "yaw" stand beside keys such as "size" or "model" and
// not in a nested pose.
PoseData ReadPose(const json& v, const Where& at, const std::string& field) {
    const FieldLog::Shape documented(field, "pose");
    if (FieldLog::On()) {
        // Noted before the checks below, so the fields are on record even if the pose turns out to
        // be faulty.
        Noted(Join(field, "position"), "point", PointBounds(), Presence::Required);
        Noted(Join(field, "yaw"), "number",
              FieldLog::Range(-LevelLoader::kMaxCoordinate, LevelLoader::kMaxCoordinate),
              Presence::Optional, "0");
        Noted(Join(field, "rotation"), "point", PointBounds(), Presence::Optional);
    }
    if (!v.is_object())
        at.Fail(field, "expected a pose {\"position\": [x, y, z], \"yaw\": degrees}");
    PoseData pose;
    const json* p = Member(v, "position");
    if (!p) at.Fail(Join(field, "position"), "missing");
    pose.position = ReadVec3(*p, at, Join(field, "position"));
    const json* yaw = Member(v, "yaw");
    const json* rot = Member(v, "rotation");
    // Without this check a pose with both would silently take "rotation", as it is assigned last.
    // With neither, the pose keeps the default rotation of PoseData.
    if (yaw && rot) at.Fail(field, "give either yaw or rotation, not both");
    if (yaw) pose.rotation = Quat::Euler(0, ReadNumber(*yaw, at, Join(field, "yaw")), 0);
    if (rot) pose.rotation = Quat::Euler(ReadVec3(*rot, at, Join(field, "rotation")));
    return pose;
}

// Serves poses at the top level of a record, where the key is the whole field path, and lets the
// caller word what is missing. RequiredPoseIn does the same for nested records.
PoseData RequiredPose(const json& o, const char* key, const Where& at, const std::string& what) {
    if (FieldLog::On()) Noted(key, "", "", Presence::Required);
    const json* v = Member(o, key);
    if (!v) at.Fail(key, "missing " + what);
    return ReadPose(*v, at, key);
}

void CheckCount(const json& list, const char* key, const Where& at, const char* what,
                size_t maximum) {
    // The message adds an "s" to what it counts, so callers pass a singular noun with a regular
    // plural: "checkpoint" gives "checkpoints are allowed".
    if (list.size() > maximum)
        at.Fail(key, std::to_string(list.size()) + " entries; at most " + std::to_string(maximum) +
                         " " + what + "s are allowed");
}

// Checks presence, type and length in that order before a caller touches an item. The returned
// reference leads into the parsed document, so it must not outlive it.
const json& RequiredList(const json& o, const char* key, const Where& at, const char* what,
                         size_t maximum) {
    if (FieldLog::On())
        Noted(key, "list", "1.." + std::to_string(maximum) + " items", Presence::Required);
    const json* v = Member(o, key);
    if (!v) at.Fail(key, std::string("missing ") + what);
    if (!v->is_array()) at.Fail(key, "expected a list");
    // Callers count on at least one item: ReadFinishedRoute takes the last element of its list
    // without asking whether there is one.
    if (v->empty()) at.Fail(key, std::string("empty; needs at least one ") + what);
    CheckCount(*v, key, at, what, maximum);
    return *v;
}

/// A required, non-empty list of at most `maximum` items under `key`; `read(item, at, field)`
/// reads each item.
template <class T, class ReadFn>
std::vector<T> ReadList(const json& o, const char* key, const Where& at, const char* what,
                        size_t maximum, ReadFn read) {
    const json& list = RequiredList(o, key, at, what, maximum);
    std::vector<T> out;
    // Items are named by their index from 0, so the first checkpoint is "checkPoints.0" in
    // messages. A fault in one item is thrown out of the loop and ends the whole list.
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(read(list[i], at, std::string(key) + "." + std::to_string(i)));
    return out;
}

std::vector<std::string> ReadTexts(const json& o, const char* key, const Where& at) {
    const json& list = RequiredList(o, key, at, "objective text", LevelLoader::kMaxObjectiveTexts);
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (FieldLog::On())
            Noted(std::string(key) + "." + std::to_string(i), "text", "", Presence::Unknown);
        // Items are tested directly and not through Member, so a null in the list is a fault here
        // and not a skipped text.
        if (!list[i].is_string())
            at.Fail(std::string(key) + "." + std::to_string(i), "expected a text");
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

RoutePointData ReadRoutePoint(const json& v, const Where& at, const std::string& field) {
    const FieldLog::Shape documented(field, "route point");
    RoutePointData point;
    // The pose is taken from the route point's own record, beside its size and flags.
    point.pose = ReadPose(v, at, field);
    // The point's initial size of 10 by 5 by 3 metres serves as the fallback, so the default is
    // kept in one place, RoutePointData.
    point.size = OptionalSize(v, "size", at, field, point.size);
    // The lower bound is 0, so passing a point can add time but not take it away.
    point.timeToAdd = OptionalInteger(v, "timeToAdd", at, field, 0, 0, LevelLoader::kMaxSeconds);
    point.isFinishPoint = OptionalBool(v, "finish", at, field, false);
    point.isOnObjective = OptionalBool(v, "isOnObjective", at, field, false);
    return point;
}

/// A route whose last point, and only that one, is the finish point.
std::vector<RoutePointData> ReadFinishedRoute(const json& o, const char* key, const Where& at,
                                              const char* what) {
    std::vector<RoutePointData> route =
        ReadList<RoutePointData>(o, key, at, what, LevelLoader::kMaxRoutePoints, ReadRoutePoint);
    // Looks at all points but the last: of three, indexes 0 and 1. Writing i + 1 < size() avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < route.size(); ++i)
        if (route[i].isFinishPoint)
            at.Fail(std::string(key) + "." + std::to_string(i),
                    "a finish point before the end of the list; the points after it could never "
                    "be reached");
    // The last element exists because RequiredList has refused an empty list. The message names it
    // by index, so a route of five points without a finish is told to mark point 4.
    if (!route.back().isFinishPoint)
        at.Fail(key, std::string("no finish point: the last ") + what + " (" + key + "." +
                         std::to_string(route.size() - 1) + ") must have \"finish\": true");
    return route;
}

std::vector<PoseData> ReadIntroPath(const json& o, const Where& at) {
    // The camera path is required: a farming or transport level without at least one camera point
    // is refused.
    return ReadList<PoseData>(o, "introPath", at, "camera point", LevelLoader::kMaxIntroPoints,
                              ReadPose);
}

/// An optional list of records under `key`; `read(record, field, index)` reads each one.
template <class T, class ReadFn>
std::vector<T> ReadRecords(const json& o, const char* key, const Where& at, const char* what,
                           size_t maximum, ReadFn read) {
    std::vector<T> out;
    if (FieldLog::On())
        Noted(key, "list", "0.." + std::to_string(maximum) + " items", Presence::Optional, "none");
    const json* list = Member(o, key);
    // An absent list and an empty one both give no records. RequiredList, in contrast, refuses
    // both.
    if (!list) return out;
    if (!list->is_array()) at.Fail(key, "expected a list");
    CheckCount(*list, key, at, what, maximum);
    for (size_t i = 0; i < list->size(); ++i) {
        const json& r = (*list)[i];
        const std::string field = std::string(key) + "." + std::to_string(i);
        // Checked here so that the record readers can look up their keys in an object. The index
        // is handed on for defaults that depend on it, such as the name of an unnamed field.
        if (!r.is_object()) at.Fail(field, std::string("expected a ") + what + " record");
        out.push_back(read(r, field, i));
    }
    return out;
}

/// The percentages (count * 100) / total that a field of `total` cells shows, each reached by
/// exactly one count: the harvester stops at 50 % and at 95 % and needs both to come up once.
bool ShowsHalfAndNearlyFullOnce(int total) {
    // With 100 cells, counts 50 and 95 hit each figure once. With 200, counts 100 and 101 both
    // show 50, so the field fails. With 10, the display goes from 90 to 100 and 95 never appears,
    // so it fails too.
    int half = 0, nearly = 0;
    for (int64_t count = 0; count <= total; ++count) {
        // Integer division rounds down, which is why several counts can share a percentage in a
        // big field. The total must be at least 1. ReadFields ensures that with a minimum of one
        // cell on each side.
        const int64_t percent = count * 100 / total;
        half += percent == 50;
        nearly += percent == 95;
    }
    return half == 1 && nearly == 1;
}

/// Cells in the biggest field the game draws and counts in one piece.
constexpr int kMaxFieldCells = 1600;
/// The grass picker stores nine bales; its tenth pile completes the level.
constexpr int kMaxPickerCells = 10;

std::vector<FieldData> ReadFields(const json& o, const Where& at) {
    // Reads one field. The cell count and the job are settled first, since the last two checks
    // depend on both.
    auto read = [&](const json& f, const std::string& field, size_t i) {
        const FieldLog::Shape documented(field, "field");
        FieldData d;
        // An unnamed field is called after its place in the list, so the third one becomes
        // "field2".
        d.name = OptionalText(f, "name", at, field, "field" + std::to_string(i));
        if (FieldLog::On()) {
            Noted(Join(field, "center"), "point", PointBounds(), Presence::Required);
            Noted(Join(field, "yaw"), "number",
                  FieldLog::Range(-LevelLoader::kMaxCoordinate, LevelLoader::kMaxCoordinate),
                  Presence::Optional, FieldLog::Shown(d.yawDeg));
        }
        const json* c = Member(f, "center");
        if (!c) at.Fail(Join(field, "center"), "missing");
        d.center = ReadVec3(*c, at, Join(field, "center"));
        if (const json* y = Member(f, "yaw")) d.yawDeg = ReadNumber(*y, at, Join(field, "yaw"));
        d.cellsX = RequiredInteger(f, "cellsX", at, field, 1, LevelLoader::kMaxCellsPerSide);
        d.cellsZ = RequiredInteger(f, "cellsZ", at, field, 1, LevelLoader::kMaxCellsPerSide);
        // Multiplied in 64 bits so the product is exact before it meets the limit. A grid of 40 by
        // 40 has 1600 cells and just passes this check, while 40 by 41 has 1640 and fails.
        const int64_t cells = int64_t(d.cellsX) * d.cellsZ;
        if (cells > kMaxFieldCells)
            at.Fail(field, std::to_string(cells) + " cells; a field has at most " +
                               std::to_string(kMaxFieldCells));
        d.cellSize = OptionalPositive(f, "cellSize", at, field, d.cellSize, LevelLoader::kMaxSize);
        d.crop = OptionalText(f, "crop", at, field, d.crop);
        d.farm = OptionalInteger(f, "farm", at, field, 0, 0, 2);
        // An absent job takes the name of the kind FieldData starts with, and then goes through
        // the same lookup and checks as a written one.
        const std::string job = OptionalText(f, "job", at, field, MachineKindName(d.job));
        const auto kind = MachineKindFromName(job);
        // The lookup result is tested before it is dereferenced. The trolley and the free-mode
        // tools are known kinds but not accepted as a field's job.
        if (!kind || *kind == machineType::trolly || IsFreeModeKind(*kind))
            at.Fail(Join(field, "job"), "\"" + job + "\" is not a machine that works a field");
        d.job = *kind;
        // For the grass picker each cell is a pile: ten pass, eleven are refused.
        if (d.job == machineType::grassPicker && cells > kMaxPickerCells)
            at.Fail(field, std::to_string(cells) + " piles; the grass picker takes at most " +
                               std::to_string(kMaxPickerCells));
        // The cast to int is exact because the cell limit was enforced above.
        if (d.job == machineType::harvester && !ShowsHalfAndNearlyFullOnce(int(cells)))
            at.Fail(field, std::to_string(cells) +
                               " cells: the harvester needs 50 % and 95 % to be shown for "
                               "exactly one cell count each (100 cells do)");
        return d;
    };
    return ReadRecords<FieldData>(o, "fields", at, "field", LevelLoader::kMaxFields, read);
}

PoseData OptionalPoseOr(const json& o, const char* key, const Where& at, const std::string& parent,
                        const PoseData& fallback) {
    if (FieldLog::On()) Noted(Join(parent, key), "pose", "", Presence::Optional);
    const json* v = Member(o, key);
    // The fallback is used as a whole. A pose that is present does not borrow missing parts from
    // it, so it still needs its own position.
    return v ? ReadPose(*v, at, Join(parent, key)) : fallback;
}

// The nested counterpart of RequiredPose: the field path includes the parent, as in
// "harvest.trollyPos".
PoseData RequiredPoseIn(const json& o, const char* key, const Where& at,
                        const std::string& parent) {
    if (FieldLog::On()) Noted(Join(parent, key), "", "", Presence::Required);
    const json* v = Member(o, key);
    if (!v) at.Fail(Join(parent, key), "missing");
    return ReadPose(*v, at, Join(parent, key));
}

float OptionalBetween(const json& o, const char* key, const Where& at, const std::string& parent,
                      float fallback, float low, float high) {
    if (FieldLog::On())
        Noted(Join(parent, key), "number", FieldLog::Range(low, high), Presence::Optional,
              FieldLog::Shown(fallback));
    const json* v = Member(o, key);
    if (!v) return fallback;
    const std::string field = Join(parent, key);
    const float f = ReadNumber(*v, at, field);
    // Both ends are allowed. The message prints the limits as whole numbers, so limits with a
    // fraction would be shown wrongly.
    if (f < low || f > high)
        at.Fail(field, "must lie between " + std::to_string(int(low)) + " and " +
                           std::to_string(int(high)));
    return f;
}

/// The record of one machine of a known kind (`kind` comes from the record or its key).
MachineData ReadMachineOf(machineType kind, const json& m, const Where& at,
                          const std::string& field) {
    const FieldLog::Shape documented(field, "machine");
    // The kind comes in as a parameter because a trolley or harvester record is known by its key,
    // while entries of "machines" have a "kind" field that ReadMachines has already looked up.
    MachineData d;
    d.kind = kind;
    d.pose = ReadPose(m, at, field);
    // The camera defaults depend on the kind, so a record that leaves them out still gets a view
    // made for its machine.
    d.cameraDistance = OptionalPositive(m, "cameraDistance", at, field, DefaultCameraDistance(kind),
                                        LevelLoader::kMaxSize);
    d.cameraHeight = OptionalPositive(m, "cameraHeight", at, field, DefaultCameraHeight(kind),
                                      LevelLoader::kMaxSize);
    d.model = OptionalText(m, "model", at, field, "");
    if (FieldLog::On()) {
        Noted(Join(field, "stand"), "pose", "", Presence::Optional);
        Noted(Join(field, "jointLimits"), "record", "", Presence::Optional);
    }
    if (const json* s = Member(m, "stand")) d.stand = ReadPose(*s, at, Join(field, "stand"));
    const json* j = Member(m, "jointLimits");
    // Absent, they keep their defaults; the field log still hears of them, read from nothing.
    if (j || FieldLog::On()) {
        const std::string jf = Join(field, "jointLimits");
        // Tests j first, because this block also runs without a record when the field log is on,
        // and a rigidly hitched machine without limits is no fault.
        if (j && !IsTowedKind(kind))
            at.Fail(jf,
                    std::string(MachineKindName(kind)) + " is hitched rigidly and has no joint");
        if (j && !j->is_object())
            at.Fail(jf, "expected {\"angularY\": degrees, \"angularZ\": degrees}");
        // An empty object to read from when the record is absent: both lookups find nothing and
        // return the defaults, while their bounds still reach the field log. The machine therefore
        // comes out the same with the log on or off.
        static const json kNoLimits = json::object();
        // The two limits are independent. A record with "angularY" alone keeps the 10 degrees that
        // MachineData gives the other.
        d.jointAngularY =
            OptionalBetween(j ? *j : kNoLimits, "angularY", at, jf, d.jointAngularY, 1, 170);
        d.jointAngularZ =
            OptionalBetween(j ? *j : kNoLimits, "angularZ", at, jf, d.jointAngularZ, 0, 45);
    }
    return d;
}

/// What a mode's "machines" list may hold.
enum class MachineList { Story, FreeMode };

std::vector<MachineData> ReadMachines(const json& o, const Where& at, MachineList list) {
    // Settles the kind first, then reads the rest with ReadMachineOf, whose defaults and joint
    // check depend on it.
    auto read = [&](const json& m, const std::string& field, size_t) {
        const FieldLog::Shape documented(field, "machine");
        if (FieldLog::On()) Noted(Join(field, "kind"), "text", "", Presence::Required);
        const json* kindValue = Member(m, "kind");
        if (!kindValue || !kindValue->is_string())
            at.Fail(Join(field, "kind"), "missing machine kind");
        const std::string name = kindValue->get<std::string>();
        const auto kind = MachineKindFromName(name);
        if (!kind) at.Fail(Join(field, "kind"), "\"" + name + "\" is no machine kind");
        // These two are known kinds, so they need a refusal of their own. The message tells the
        // author which record they belong in.
        if (*kind == machineType::trolly || *kind == machineType::harvester)
            at.Fail(Join(field, "kind"), "the " + name + " has a record of its own (\"" +
                                             (*kind == machineType::trolly ? "trolly" : "harvest") +
                                             "\"), not a place in machines");
        // Comparing the two truth values refuses a mismatch either way: a free-mode tool in a
        // story level, or a story tool in free mode.
        if ((list == MachineList::FreeMode) != IsFreeModeKind(*kind))
            at.Fail(Join(field, "kind"),
                    name + (list == MachineList::FreeMode ? " is not a free-mode tool"
                                                          : " is a free-mode tool"));
        MachineData d = ReadMachineOf(*kind, m, at, field);
        if (list == MachineList::FreeMode) {
            // In free mode the farm must be 1 or 2, and the default depends on the tool. In a
            // story level the key is not read here and the machine keeps farm 0.
            d.farm = OptionalInteger(m, "farm", at, field,
                                     *kind == machineType::landHorschFreeMode ? 2 : 1, 1, 2);
        }
        return d;
    };
    return ReadRecords<MachineData>(o, "machines", at, "machine", LevelLoader::kMaxMachines, read);
}

/// A zone; one without a "size" has `size`.
ZoneData ReadZone(const json& v, const Where& at, const std::string& field,
                  Vec3 size = ZoneData{}.size) {
    const FieldLog::Shape documented(field, "zone");
    // Pose and size come from the same record. Items in braces are evaluated from left to right,
    // so a faulty pose is reported before a faulty size.
    return {ReadPose(v, at, field), OptionalSize(v, "size", at, field, size)};
}

ZoneData RequiredZone(const json& o, const char* key, const Where& at, const std::string& parent) {
    if (FieldLog::On()) Noted(Join(parent, key), "", "", Presence::Required);
    const json* v = Member(o, key);
    if (!v) at.Fail(Join(parent, key), "missing");
    // Without a size of its own, such a zone gets the 10 by 4 by 10 metres of ZoneData.
    return ReadZone(*v, at, Join(parent, key));
}

/// The machine kind each station kind fills.
std::optional<machineType> FilledKind(const std::string& station) {
    // Names must match exactly, including lower case. No match gives an empty optional, which
    // ReadStations reports along with the four valid names.
    if (station == "seeds") return machineType::ruchAxis;
    if (station == "water") return machineType::waterTanker;
    if (station == "pesticide") return machineType::pesticideSeeds;
    if (station == "chemicals") return machineType::sprayingTanker;
    return std::nullopt;
}

std::vector<StationData> ReadStations(const json& o, const Where& at,
                                      const std::vector<MachineData>& machines) {
    // Reads one station and checks it against the level's machines, which must therefore have been
    // read before. The references captured here are used only during the ReadRecords call below.
    auto read = [&](const json& r, const std::string& field, size_t) {
        const FieldLog::Shape documented(field, "station");
        StationData d;
        d.kind = OptionalText(r, "kind", at, field, "");
        const auto fills = FilledKind(d.kind);
        if (!fills)
            at.Fail(Join(field, "kind"),
                    "\"" + d.kind + "\": use seeds, water, pesticide or chemicals");
        // A station without a size gets 8 by 4 by 8 metres, smaller than the default of other
        // zones.
        d.zone = ReadZone(r, at, field, {8, 4, 8});
        // The upper bound is left wide open because the next check knows the real one and can say
        // how many machines the level has.
        d.machine = RequiredInteger(r, "machine", at, field, 0, INT32_MAX);
        // Indexes start at 0: with two machines, 0 and 1 are valid and 2 is refused. Passing this
        // check is what makes the lookups below stay inside the vector.
        if (d.machine >= int(machines.size()))
            at.Fail(Join(field, "machine"), "no machine " + std::to_string(d.machine) +
                                                "; the level has " +
                                                std::to_string(machines.size()));
        // The station's kind fixes which machine it may serve, so a "water" station must point at
        // a waterTanker and not at, say, a ruchAxis.
        if (machines[size_t(d.machine)].kind != *fills)
            at.Fail(Join(field, "machine"), "machine " + std::to_string(d.machine) + " is a " +
                                                MachineKindName(machines[size_t(d.machine)].kind) +
                                                "; a " + d.kind + " station fills a " +
                                                MachineKindName(*fills));
        d.tractorPos = RequiredPoseIn(r, "tractorPos", at, field);
        d.model = OptionalText(r, "model", at, field, "");
        if (FieldLog::On()) Noted(Join(field, "machinePos"), "pose", "", Presence::Optional);
        if (const json* m = Member(r, "machinePos")) {
            // The machine is known to be of the filled kind by now, so asking about that kind is
            // enough. Only a towed machine has a parking place apart from the tractor's.
            if (!IsTowedKind(*fills))
                at.Fail(Join(field, "machinePos"),
                        std::string("a ") + MachineKindName(*fills) +
                            " rides on the hitch and is parked with the tractor; leave it out");
            d.machinePos = ReadPose(*m, at, Join(field, "machinePos"));
        }
        return d;
    };
    return ReadRecords<StationData>(o, "stations", at, "station", LevelLoader::kMaxStations, read);
}

/// True when a world point lies inside a zone's box (which stands on its pose).
bool Inside(const ZoneData& z, const Vec3& p) {
    // Undoing the zone's position and turn gives the point in the box's own axes, so a turned zone
    // needs no special treatment.
    const Vec3 local = z.pose.rotation.Inverse() * (p - z.pose.position);
    // The box is centred sideways but stands on its pose, hence half sizes for x and z and the
    // full height for y. A 10 by 4 by 10 zone takes x and z from -5 to 5 and y from -0.5 to 4,
    // edges included. The half metre below allows for a point slightly under the ground of the
    // pose.
    return std::fabs(local.x) <= z.size.x * 0.5f && std::fabs(local.z) <= z.size.z * 0.5f &&
           local.y >= -0.5f && local.y <= z.size.y;
}

HarvestData ReadHarvest(const json& v, const Where& at) {
    const std::string h = "harvest";
    // Member would treat a value that is no object as having no keys, and the author would be told
    // that the harvester is missing. This check names the real problem.
    if (!v.is_object()) at.Fail(h, "expected a harvest record");
    HarvestData d;
    if (FieldLog::On()) Noted(Join(h, "harvester"), "", "", Presence::Required);
    const json* harvester = Member(v, "harvester");
    if (!harvester) at.Fail(Join(h, "harvester"), "missing");
    if (!harvester->is_object()) at.Fail(Join(h, "harvester"), "expected a harvester record");
    d.harvester = ReadMachineOf(machineType::harvester, *harvester, at, Join(h, "harvester"));
    d.parking = RequiredZone(v, "parking", at, h);
    d.trollyPos = RequiredPoseIn(v, "trollyPos", at, h);
    d.tractorPos = RequiredPoseIn(v, "tractorPos", at, h);
    d.unloading = RequiredZone(v, "unloading", at, h);
    // Must follow the unloading zone, whose pose is the fallback. That pose is the zone's own
    // origin and so lies inside it, which means the check below can fail only for a position given
    // in the file.
    d.harvesterPos = OptionalPoseOr(v, "harvesterPos", at, h, d.unloading.pose);
    // Parked outside its box, the harvester would meet the point again on driving off and
    // start the second unloading there and then.
    if (!Inside(d.unloading, d.harvesterPos.position))
        at.Fail(Join(h, "harvesterPos"), "must lie inside the unloading point");
    d.finish = RequiredZone(v, "finish", at, h);
    return d;
}

std::optional<MachineData> OptionalTrolly(const json& o, const Where& at) {
    // Absence is no fault here. The callers decide: a transport level needs the trolley in any
    // case, a farming level only when it has a harvest.
    const json* v = Member(o, "trolly");
    if (!v) return std::nullopt;
    if (!v->is_object()) at.Fail("trolly", "expected a trolley record");
    return ReadMachineOf(machineType::trolly, *v, at, "trolly");
}

/// How a mode's file gives the record every timed level shares.
struct TimedLevelRules {
    /// Checkpoint and transport time limits are whole seconds; a farming one may be any positive
    /// number of seconds.
    bool wholeSeconds;
    /// Checkpoint and transport files fix the time reward; a farming level draws its own.
    bool timeRewardInFile;
};

// The values stand in the order of the struct's members: whole seconds first, then whether the
// file holds the time reward.
constexpr TimedLevelRules kCheckpointRules{true, true};
constexpr TimedLevelRules kFarmingRules{false, false};
constexpr TimedLevelRules kTransportRules{true, true};

/// Name, start pose, time limit and rewards. A fixed time reward comes with a level reward that
/// must not both be 0, or the result screen would pay nothing.
void ReadTimedLevel(TimedLevelData& d, const json& v, const Where& at, TimedLevelRules rules) {
    d.name = OptionalText(v, "name", at, "", "");
    d.startPos = RequiredPose(v, "startPos", at, "start pose");
    // A limit of 90.5 seconds is refused in a checkpoint or transport level and accepted in a
    // farming one. Both forms end up as a float above 0.
    if (rules.wholeSeconds)
        d.levelTime = float(RequiredInteger(v, "levelTime", at, "", 1, LevelLoader::kMaxSeconds));
    else
        d.levelTime = RequiredPositive(v, "levelTime", at, "", LevelLoader::kMaxSeconds);
    d.levelReward = RequiredInteger(v, "levelReward", at, "", 0, LevelLoader::kMaxReward);
    // Farming levels leave here with a time reward of 0 in the record. They may also have a level
    // reward of 0, since the level draws a time reward of its own when it starts.
    if (!rules.timeRewardInFile) return;
    d.timeReward = RequiredInteger(v, "timeReward", at, "", 0, LevelLoader::kMaxReward);
    // Neither reward can be negative, so the sum is 0 only when both are. It is formed in 64 bits
    // so that adding two large rewards cannot overflow.
    if (int64_t(d.levelReward) + d.timeReward <= 0)
        at.Fail("levelReward",
                "level reward and time reward are both 0; the result screen "
                "needs a positive total");
}

// The first fault leaves the reader, so the order of these calls decides which of several faults
// in one level gets reported. The transport and farming readers work the same way.
CheckpointLevelData ReadCheckpointLevel(const json& v, const Where& at) {
    CheckpointLevelData d;
    ReadTimedLevel(d, v, at, kCheckpointRules);
    d.checkPoints = ReadFinishedRoute(v, "checkPoints", at, "checkpoint");
    return d;
}

FarmingLevelData ReadFarmingLevel(const json& v, const Where& at) {
    FarmingLevelData d;
    ReadTimedLevel(d, v, at, kFarmingRules);
    d.objectiveText = ReadTexts(v, "objectiveText", at);
    // Uses the plain list reader and not ReadFinishedRoute, so a farming route needs no finish
    // point and a "finish" flag on any of its points is accepted.
    d.wayPoints = ReadList<RoutePointData>(v, "wayPoints", at, "route point",
                                           LevelLoader::kMaxRoutePoints, ReadRoutePoint);
    d.introPath = ReadIntroPath(v, at);
    d.introSpeed = OptionalPositive(v, "introSpeed", at, "", d.introSpeed, LevelLoader::kMaxSize);
    // The range is wider than the two valid values on purpose of the message: 0 or 3 gets past it
    // and meets the check below, which explains what the number selects. A negative number already
    // fails here.
    d.cropNumber = OptionalInteger(v, "cropNumber", at, "", d.cropNumber, 0, INT32_MAX);
    if (d.cropNumber != 1 && d.cropNumber != 2)
        at.Fail("cropNumber", "child index " + std::to_string(d.cropNumber) +
                                  " is not a crop look of a cell; use 1 or 2");
    d.fields = ReadFields(v, at);
    d.machines = ReadMachines(v, at, MachineList::Story);
    // Stations refer to machines by index, so the machines have to be complete before this call.
    d.stations = ReadStations(v, at, d.machines);
    if (FieldLog::On()) {
        Noted("trolly", "machine", "", Presence::Optional);
        Noted("adZone", "zone", "", Presence::Optional);
        Noted("harvest", "record", "", Presence::Optional);
    }
    d.trolly = OptionalTrolly(v, at);
    if (const json* z = Member(v, "adZone")) d.adZone = ReadZone(*z, at, "adZone");
    // A harvest ties three parts of the level together: its own record, the trolley and a field
    // worked by the harvester. The check comes last because it needs the other two already read.
    // The reverse does not hold, and a trolley without a harvest is accepted.
    if (const json* h = Member(v, "harvest")) {
        d.harvest = ReadHarvest(*h, at);
        if (!d.trolly) at.Fail("trolly", "missing: the harvest is hauled away in the trolley");
        bool harvestField = false;
        for (const FieldData& f : d.fields) harvestField |= f.job == machineType::harvester;
        if (!harvestField) at.Fail("fields", "no field with \"job\": \"harvester\" to harvest");
    }
    return d;
}

TransportLevelData ReadTransportLevel(const json& v, const Where& at) {
    TransportLevelData d;
    ReadTimedLevel(d, v, at, kTransportRules);
    d.objectiveText = ReadTexts(v, "objectiveText", at);
    d.pickup = RequiredPose(v, "pickup", at, "pickup zone");
    d.pickupSize = OptionalSize(v, "pickupSize", at, "", d.pickupSize);
    d.wayPoints = ReadFinishedRoute(v, "wayPoints", at, "route point");
    d.introPath = ReadIntroPath(v, at);
    d.introSpeed = OptionalPositive(v, "introSpeed", at, "", d.introSpeed, LevelLoader::kMaxSize);
    // Refused even when the list is empty, so that machines written into a transport level are not
    // silently ignored. An explicit null counts as absent.
    if (Member(v, "machines"))
        at.Fail("machines", "a transport level has no tools; its trolley is the \"trolly\" record");
    if (FieldLog::On()) {
        Noted("trolly", "machine", "", Presence::Required);
        Noted("adZone", "zone", "", Presence::Optional);
    }
    auto trolly = OptionalTrolly(v, at);
    // The record of a transport level holds a plain MachineData, not an optional one, so absence
    // must be caught before the copy below.
    if (!trolly) at.Fail("trolly", "missing: the cargo travels in the trolley");
    d.trolly = *trolly;
    if (const json* z = Member(v, "adZone")) d.adZone = ReadZone(*z, at, "adZone");
    return d;
}

/// Parses `text` and hands the root to `read(root, levels)`; on any fault the file has no
/// levels, only the message.
template <class T, class ReadFn>
LevelFile<T> ParseFile(const std::string& text, const std::string& fileName, ReadFn read) {
    LevelFile<T> out;
    // Set before anything can fail, so a result with an error still says which file it came from.
    out.file = fileName;
    try {
        // Size, depth and numbers past double range are refused before anything is read.
        const json root = JsonFile::Parse(text, fileName);
        // The reader fills the result's own list. If it throws halfway, records read so far are in
        // there, and the handler has to clear them.
        read(root, out.levels);
    } catch (const std::runtime_error& f) {  // Fault or ContentError, both complete messages
        out.levels.clear();
        out.error = f.what();
    }
    return out;
}

template <class T, class ReadFn>
LevelFile<T> ParseLevels(const std::string& text, const std::string& fileName, const char* shape,
                         ReadFn read) {
    // Lives outside the reader passed to ParseFile, so the messages collected level by level are
    // still there after ParseFile has caught the final fault.
    std::vector<std::string> problems;
    LevelFile<T> out = ParseFile<T>(text, fileName, [&](const json& root, std::vector<T>& levels) {
        // A missing, empty or overlong "levels" list throws straight to ParseFile. The place is
        // then the file name alone, as no level has been reached.
        const json& list =
            RequiredList(root, "levels", Where{fileName}, "level", LevelLoader::kMaxLevels);
        for (size_t i = 0; i < list.size(); ++i) {
            // Gives both ways of counting: the third entry is "level 3 (index 2)".
            Where at{fileName + ": level " + std::to_string(i + 1) + " (index " +
                     std::to_string(i) + ")"};
            const FieldLog::Shape documented(
                FieldLog::On() ? "levels." + std::to_string(i) : std::string(), shape,
                Presence::Unknown, "");
            try {
                if (!list[i].is_object()) at.Fail("level", "expected a level record");
                // The record is appended only if the reader returns, so a faulty level leaves no
                // gap and later ones move up. That shift never reaches a caller, because any fault
                // empties the list. In an accepted file, positions match those in the JSON.
                levels.push_back(read(list[i], at));
            } catch (const std::runtime_error& f) {  // the next level is read all the same
                problems.push_back(f.what());
            }
        }
        // One faulty level rejects the file. Throwing the first message makes ParseFile drop the
        // levels and keep that message as the error.
        if (!problems.empty()) throw Fault(problems.front());
    });
    // With faults in levels 2 and 5, error holds the message for level 2 and problems holds both.
    // If the file failed before any level was read, problems repeats the single error. A good file
    // leaves it empty.
    out.problems = problems.empty() && !out.ok() ? std::vector<std::string>{out.error} : problems;
    return out;
}

template <class T, class ParseFn>
LevelFile<T> LoadWith(const std::filesystem::path& file, ParseFn parse) {
    // Messages carry the bare file name, without the folder it was loaded from.
    const std::string name = file.filename().string();
    try {
        // Only reading the text is expected to throw ContentError here. Faults in the content are
        // already turned into an error by the parser, so both kinds reach the caller as a
        // LevelFile.
        return parse(JsonFile::ReadText(file, name, JsonLimits{}.maxBytes), name);
    } catch (const ContentError& e) {
        LevelFile<T> out;
        out.file = name;
        out.error = e.what();
        return out;
    }
}

}  // namespace

std::filesystem::path LevelLoader::DefaultDir() { return ContentFolder::File("levels"); }

// The mode's name is the file's base name, so a mode "checkpoint" is read from "checkpoint.json".
// Renaming a mode therefore means renaming its file.
std::string LevelLoader::FileNameOf(const std::string& mode) { return mode + ".json"; }

LevelFile<CheckpointLevelData> LevelLoader::ParseCheckpoint(const std::string& text,
                                                            const std::string& fileName) {
    return ParseLevels<CheckpointLevelData>(text, fileName, "checkpoint level",
                                            ReadCheckpointLevel);
}

LevelFile<FarmingLevelData> LevelLoader::ParseFarming(const std::string& text,
                                                      const std::string& fileName) {
    return ParseLevels<FarmingLevelData>(text, fileName, "farming level", ReadFarmingLevel);
}

LevelFile<TransportLevelData> LevelLoader::ParseTransport(const std::string& text,
                                                          const std::string& fileName) {
    return ParseLevels<TransportLevelData>(text, fileName, "transport level", ReadTransportLevel);
}

LevelFile<FreeModeData> LevelLoader::ParseFreeMode(const std::string& text,
                                                   const std::string& fileName) {
    // Free mode has no "levels" list: the root object is the record itself. It goes directly
    // through ParseFile, where the first fault ends the reading, and a good file gives a list with
    // exactly one entry.
    return ParseFile<FreeModeData>(text, fileName, [&](const json& root, auto& levels) {
        // Without a level number in the prefix, messages start with the file name and go on with
        // the field.
        Where at{fileName};
        FreeModeData d;
        d.startPos = ReadList<PoseData>(root, "startPos", at, "start pose",
                                        LevelLoader::kMaxStartPoses, ReadPose);
        // Uses the same field reader as a farming level, so the limits on cells and jobs hold here
        // as well.
        d.fields = ReadFields(root, at);
        d.machines = ReadMachines(root, at, MachineList::FreeMode);
        levels.push_back(std::move(d));
    });
}

// Runs the same parser as the text version, so a file and a text with the same content give the
// same levels and the same messages. The other three loaders differ only in record type and
// parser.
LevelFile<CheckpointLevelData> LevelLoader::LoadCheckpoint(const std::filesystem::path& file) {
    return LoadWith<CheckpointLevelData>(file, ParseCheckpoint);
}
LevelFile<FarmingLevelData> LevelLoader::LoadFarming(const std::filesystem::path& file) {
    return LoadWith<FarmingLevelData>(file, ParseFarming);
}
LevelFile<TransportLevelData> LevelLoader::LoadTransport(const std::filesystem::path& file) {
    return LoadWith<TransportLevelData>(file, ParseTransport);
}
LevelFile<FreeModeData> LevelLoader::LoadFreeMode(const std::filesystem::path& file) {
    return LoadWith<FreeModeData>(file, ParseFreeMode);
}

}  // namespace furrow
