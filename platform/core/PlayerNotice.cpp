/*
 * Keeps one process-wide list of notices, keyed by id, that Show fills, Tick ages and Current
 * reads out. The list has no lock, so calls must not overlap between threads.
 */
#include "platform/core/PlayerNotice.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace furrow {
namespace {

struct Entry {
    std::string id;
    std::string text;
    double secondsLeft;  // 0: until cleared
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void PlayerNotice::Show(const std::string& id, const std::string& text, double seconds) {
    auto& entries = Entries();
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
    // Repeating the same text only restarts its time, so a fault reported every frame is logged
    // once while its notice stands.
    if (it != entries.end() && it->text == text) {
        it->secondsLeft = seconds;
        return;
    }
    Log::Error("notice to the player: " + text);
    if (it != entries.end())
        *it = {id, text, seconds};
    else
        entries.push_back({id, text, seconds});
}

void PlayerNotice::Clear(const std::string& id) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.id == id; });
}

void PlayerNotice::ClearAll() { Entries().clear(); }

void PlayerNotice::Tick(double seconds) {
    // A timed notice whose time runs out is marked with -1 and dropped.
    for (Entry& e : Entries())
        if (e.secondsLeft > 0)
            e.secondsLeft = e.secondsLeft > seconds ? e.secondsLeft - seconds : -1;
    std::erase_if(Entries(), [](const Entry& e) { return e.secondsLeft < 0; });
}

std::vector<std::string> PlayerNotice::Current() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.text);
    return out;
}

}  // namespace furrow
