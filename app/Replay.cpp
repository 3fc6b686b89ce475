#include "app/Replay.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/Keys.h"

namespace furrow {
namespace {

using nlohmann::json;

/// A number that must be finite and inside [lo, hi].
double Number(const json& j, const char* field, double lo, double hi) {
    const json& v = j.at(field);
    if (!v.is_number()) throw std::runtime_error(std::string(field) + ": not a number");
    const double d = v.get<double>();
    // Both bounds are allowed: with 0 and 10, a value of 10 passes and 10.5 throws. NaN compares
    // false with either bound, so only the isfinite test stops it.
    if (!std::isfinite(d) || d < lo || d > hi)
        throw std::runtime_error(std::string(field) + ": out of range");
    return d;
}

uint32_t KeyMask(const json& j, const char* field) {
    // The highest mask has the low Key::Count bits set: with 4 keys it would be 15, and 16 would
    // throw. A double holds 32-bit whole numbers exactly, so the trip through Number loses
    // nothing.
    const double d = Number(j, field, 0, double((1u << unsigned(Key::Count)) - 1));
    if (d != std::floor(d)) throw std::runtime_error(std::string(field) + ": not a whole number");
    return uint32_t(d);
}

}  // namespace

std::string ReplayFile::StartLine(const ReplayStart& start) {
    json prefs = json::object();
    for (const auto& [key, value] : start.prefs) {
        // The JSON type carries the value's type, which is how Read tells a number from a text. A
        // value that is neither makes std::get throw.
        if (const auto* i = std::get_if<int32_t>(&value))
            prefs[key] = *i;
        else
            prefs[key] = std::get<std::string>(value);
    }
    // The seed as text: a 64-bit number does not survive every JSON reader.
    return json{{"format", kFormat},
                {"version", kVersion},
                {"seed", std::to_string(start.seed)},
                {"level", start.level},
                {"ads", start.ads},
                {"prefs", prefs},
                {"consent", start.consent},
                {"playerAnswers", start.playerAnswers}}
        .dump();
}

std::string ReplayFile::FrameLine(const ReplayFrame& f) {
    // The flags go out as 0 or 1, not as JSON booleans, because Read takes them through Number,
    // which refuses a boolean.
    json line{{"dt", f.dt},
              {"t", f.input.throttle},
              {"s", f.input.steer},
              {"b", f.input.brake},
              {"d", f.input.steerDigital ? 1 : 0},
              {"kh", f.keysHeld},
              {"kd", f.keysDown},
              {"ph", f.pointerHeld ? 1 : 0},
              {"pd", f.pointerDown ? 1 : 0}};
    // Most of the line is fixed, but the two press lists are left out when empty; Read tests for
    // them with contains.
    if (!f.presses.empty()) line["press"] = f.presses;
    if (!f.servicePresses.empty()) line["service"] = f.servicePresses;
    return line.dump();
}

bool ReplayFile::Read(const std::filesystem::path& file, ReplayStart& start,
                      std::vector<ReplayFrame>& frames, std::string& error) {
    const std::string name = file.filename().string();
    std::ifstream in(file);
    if (!in) {
        error = name + ": cannot be read";
        return false;
    }
    // Cleared only once the file is open, so a file that cannot be opened leaves the caller's
    // frames as they were.
    frames.clear();
    std::string text;
    size_t lineNo = 0;
    try {
        while (std::getline(in, text)) {
            // Empty lines are counted too, so the number in an error matches the line in the file.
            ++lineNo;
            if (text.size() > kMaxLineBytes) throw std::runtime_error("line too long");
            if (text.empty()) continue;
            const json j = json::parse(text);
            if (!j.is_object()) throw std::runtime_error("not a record");
            if (lineNo == 1) {
                if (j.value("format", "") != kFormat || j.value("version", 0) != kVersion)
                    throw std::runtime_error("format: not a furrow replay of version 1");
                const std::string seed = j.at("seed").get<std::string>();
                size_t used = 0;
                // stoull stops at the first character that is not a digit: for "12ab" it gives 12
                // with used at 2, and the size of 4 shows the text was not all number.
                start.seed = std::stoull(seed, &used);
                if (used != seed.size()) throw std::runtime_error("seed: not a whole number");
                start.level = j.at("level").get<std::string>();
                start.ads = j.at("ads").get<std::string>();
                start.prefs.clear();
                for (const auto& [key, value] : j.at("prefs").items()) {
                    // A fraction such as 1.5 is not an integer, so it goes to the text branch,
                    // where get throws and the file is refused.
                    if (value.is_number_integer())
                        start.prefs[key] = value.get<int32_t>();
                    else
                        start.prefs[key] = value.get<std::string>();
                }
                // Replays written before these two were kept start with no remembered answer
                // and with the services answering themselves.
                start.consent = j.value("consent", "");
                if (!start.consent.empty() && start.consent != "consent" &&
                    start.consent != "decline")
                    throw std::runtime_error("consent: neither consent nor decline");
                start.playerAnswers = j.value("playerAnswers", false);
                continue;
            }
            // Tested before the frame is added, so the list never grows past kMaxFrames, which is
            // 5,184,000.
            if (frames.size() >= kMaxFrames) throw std::runtime_error("more frames than a day");
            ReplayFrame f;
            f.dt = Number(j, "dt", 0, 10);
            f.input.throttle = float(Number(j, "t", -1, 1));
            f.input.steer = float(Number(j, "s", -1, 1));
            f.input.brake = float(Number(j, "b", 0, 1));
            f.input.steerDigital = Number(j, "d", 0, 1) != 0;
            f.keysHeld = KeyMask(j, "kh");
            f.keysDown = KeyMask(j, "kd");
            f.pointerHeld = Number(j, "ph", 0, 1) != 0;
            f.pointerDown = Number(j, "pd", 0, 1) != 0;
            if (j.contains("press"))
                for (const json& p : j.at("press")) f.presses.push_back(p.get<std::string>());
            if (j.contains("service"))
                for (const json& p : j.at("service"))
                    f.servicePresses.push_back(p.get<std::string>());
            frames.push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        error = name + ": line " + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    // Zero means not even one line was read. A file with just a start record is valid and gives no
    // frames.
    if (lineNo == 0) {
        error = name + ": empty, not a replay";
        return false;
    }
    return true;
}

}  // namespace furrow
