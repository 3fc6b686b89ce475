#include "app/Replay.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/content/LineReader.h"
#include "platform/core/NumberText.h"
#include "platform/input/Keys.h"

namespace furrow {
namespace {

using nlohmann::json;

/// A number that must be finite and inside [lo, hi].
double Number(const json& j, const char* field, double lo, double hi) {
    // at() throws when the field is missing, so fields read this way are required.
    const json& v = j.at(field);
    if (!v.is_number()) throw std::runtime_error(std::string(field) + ": not a number");
    const double d = v.get<double>();
    // NaN compares false with both bounds, so it takes the finite test to stop it. The bounds
    // themselves are allowed: a brake of 1 passes, 1.01 throws.
    if (!std::isfinite(d) || d < lo || d > hi)
        throw std::runtime_error(std::string(field) + ": out of range");
    return d;
}

/// A whole number written as one (no fraction, no exponent) inside [lo, hi]: 4294967297 never
/// stands for 1.
int64_t Whole(const json& v, const std::string& field, int64_t lo, int64_t hi) {
    if (!v.is_number_integer()) throw std::runtime_error(field + ": not a whole number");
    // An unsigned value above INT64_MAX would turn negative in the conversion:
    // 18446744073709551615 would become -1 and pass for a saved number. It is caught first, and
    // the 0 put in its place is not returned, since huge throws below.
    const bool huge = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX);
    const int64_t n = huge ? 0 : v.get<int64_t>();
    if (huge || n < lo || n > hi)
        throw std::runtime_error(field + ": out of range (" + std::to_string(lo) + " to " +
                                 std::to_string(hi) + ")");
    return n;
}

// The upper bound has one bit set per key: with 3 keys it would be 7, and 8 would be refused. The
// mask passes through a signed 64-bit number, so this holds for up to 63 keys.
uint64_t KeyMask(const json& j, const char* field) {
    return uint64_t(
        Whole(j.at(field), field, 0, int64_t((uint64_t{1} << unsigned(Key::Count)) - 1)));
}

// Flags are the numbers 0 and 1; a JSON true is not a whole number and is refused.
bool Flag(const json& j, const char* field) { return Whole(j.at(field), field, 0, 1) != 0; }

// Fills `start` field by field and throws at the first bad one, so after a throw it may hold a mix
// of old and new values.
void ReadStart(const json& j, ReplayStart& start) {
    // The order of these tests matters: the version is known to be present and whole before it is
    // converted, so a version given as text gets this message and not the JSON library's.
    if (j.value("format", "") != ReplayFile::kFormat || !j.contains("version") ||
        !j.at("version").is_number_integer() ||
        j.at("version").get<int64_t>() != ReplayFile::kVersion)
        throw std::runtime_error("format: not a furrow replay of version 1");
    // The seed is text: a 64-bit number does not survive every JSON reader.
    const std::string seed = j.at("seed").get<std::string>();
    if (!NumberText::Whole(seed, start.seed))
        throw std::runtime_error("seed: not a whole number from 0 to 18446744073709551615");
    start.level = j.at("level").get<std::string>();
    start.ads = j.at("ads").get<std::string>();
    start.prefs.clear();
    // The JSON type picks the stored type. A number must be whole and fit 32 bits, so 1.5 is
    // refused; whatever is not a number must be a string, or get() throws.
    for (const auto& [key, value] : j.at("prefs").items()) {
        if (value.is_number())
            start.prefs[key] = int32_t(Whole(value, "prefs: " + key, INT32_MIN, INT32_MAX));
        else
            start.prefs[key] = value.get<std::string>();
    }
    // Replays written before these two were kept start with no remembered answer and with the
    // services answering themselves.
    start.consent = j.value("consent", "");
    if (!start.consent.empty() && start.consent != "consent" && start.consent != "decline")
        throw std::runtime_error("consent: neither consent nor decline");
    start.playerAnswers = j.value("playerAnswers", false);
    // Replays from before packs were recorded ran with none.
    start.packs.clear();
    if (j.contains("packs")) {
        const json& packs = j.at("packs");
        if (!packs.is_array() || packs.size() > ReplayFile::kMaxPacks)
            throw std::runtime_error("packs: not a list of at most " +
                                     std::to_string(ReplayFile::kMaxPacks) + " packs");
        for (const json& p : packs)
            start.packs.emplace_back(p.at("name").get<std::string>(),
                                     p.at("version").get<std::string>());
    }
}

// Expects one frame's record with its nine short fields present; the two press lists are optional
// because FrameLine leaves them out when empty. A dt of 0 is allowed, one above 10 seconds is not.
ReplayFrame ReadFrame(const json& j) {
    ReplayFrame f;
    f.dt = Number(j, "dt", 0, 10);
    f.input.throttle = float(Number(j, "t", -1, 1));
    f.input.steer = float(Number(j, "s", -1, 1));
    f.input.brake = float(Number(j, "b", 0, 1));
    f.input.steerDigital = Flag(j, "d");
    f.keysHeld = KeyMask(j, "kh");
    f.keysDown = KeyMask(j, "kd");
    f.pointerHeld = Flag(j, "ph");
    f.pointerDown = Flag(j, "pd");
    if (j.contains("press"))
        for (const json& p : j.at("press")) f.presses.push_back(p.get<std::string>());
    if (j.contains("service"))
        for (const json& p : j.at("service")) f.servicePresses.push_back(p.get<std::string>());
    return f;
}

}  // namespace

std::string ReplayFile::StartLine(const ReplayStart& start) {
    json prefs = json::object();
    for (const auto& [key, value] : start.prefs) {
        // The number is tried first, and what remains must be a string. ReadStart makes the same
        // choice from the JSON type, so each value comes back as the type it had.
        if (const auto* i = std::get_if<int32_t>(&value))
            prefs[key] = *i;
        else
            prefs[key] = std::get<std::string>(value);
    }
    // Made as an array from the start: with no packs it is then written as [] and not null, which
    // ReadStart would refuse.
    json packs = json::array();
    for (const auto& [name, version] : start.packs)
        packs.push_back({{"name", name}, {"version", version}});
    // The seed as text: a 64-bit number does not survive every JSON reader.
    return json{{"format", kFormat},
                {"version", kVersion},
                {"seed", std::to_string(start.seed)},
                {"level", start.level},
                {"ads", start.ads},
                {"prefs", prefs},
                {"consent", start.consent},
                {"playerAnswers", start.playerAnswers},
                {"packs", packs}}
        .dump();
}

// dump() without an indent gives a single line and escapes line breaks inside strings, which the
// one-record-a-line format depends on. Its digits read back to the same number, so dt is repeated
// exactly. The flags go out as 0 or 1 because Flag() refuses true and false.
std::string ReplayFile::FrameLine(const ReplayFrame& f) {
    json line{{"dt", f.dt},
              {"t", f.input.throttle},
              {"s", f.input.steer},
              {"b", f.input.brake},
              {"d", f.input.steerDigital ? 1 : 0},
              {"kh", f.keysHeld},
              {"kd", f.keysDown},
              {"ph", f.pointerHeld ? 1 : 0},
              {"pd", f.pointerDown ? 1 : 0}};
    if (!f.presses.empty()) line["press"] = f.presses;
    if (!f.servicePresses.empty()) line["service"] = f.servicePresses;
    return line.dump();
}

bool ReplayFile::Read(const std::filesystem::path& file, ReplayStart& start,
                      std::vector<ReplayFrame>& frames, std::string& error) {
    const std::string name = file.string();
    frames.clear();
    std::string text;
    size_t lineNo = 0;
    try {
        // A replay is a file --record wrote: a device or a pipe is refused before it is read.
        LineReader in(file, name, kMaxLineBytes, LineReader::Files::RegularOnly);
        for (;;) {
            const LineReader::Next next = in.Read(text);
            // Taken before the result is looked at, so that the message for an overlong line names
            // that line.
            lineNo = in.lineNumber();
            if (next == LineReader::Next::End) break;
            if (next == LineReader::Next::TooLong)
                throw std::runtime_error("longer than " + std::to_string(kMaxLineBytes) +
                                         " bytes; refused");
            if (text.empty()) continue;
            const json j = json::parse(text);
            if (!j.is_object()) throw std::runtime_error("not a record");
            if (lineNo == 1) {
                ReadStart(j, start);
                continue;
            }
            // The limit is 60 * 60 * 60 * 24 = 5184000 frames; the next one is refused before it
            // is decoded.
            if (frames.size() >= kMaxFrames) throw std::runtime_error("more frames than a day");
            frames.push_back(ReadFrame(j));
        }
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        error = name + ": line " + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    if (lineNo == 0) {
        error = name + ": empty, not a replay";
        return false;
    }
    return true;
}

}  // namespace furrow
