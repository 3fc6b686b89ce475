// The writing and checking halves of the kill loop (tools/kill-loop.sh).
//
//   furrow_store_writer write DIR        writes values to the saved game in DIR until killed,
//                                        printing "ack KEY SEQ" once each write is acknowledged
//                                        (the writer thread's commit holding it has returned)
//   furrow_store_writer check DIR LOG    reopens the saved game as the game does and checks that
//                                        every acknowledged write of LOG is there
//   furrow_store_writer groups DIR       writes actions of five values each in one group until
//                                        killed, printing "ack SLOT SEQ" once each is acknowledged
//   furrow_store_writer check-groups DIR LOG
//                                        checks that every acknowledged action is there and that
//                                        no action is there in part
//
// Each write stores its sequence number, as an integer or as the text "vSEQ", under one of 64
// keys; a key may hold a newer value than its last acknowledgement (a write committed just
// before the kill) but never an older one. An action stores its sequence number in all five
// values of one of 16 slots, so a slot whose values differ holds an action half applied.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/store/Store.h"

using namespace furrow;

namespace {

/// Writes waiting for their acknowledgement: printed as "ack NAME SEQ" once the store has
/// written them through.
class Acks {
  public:
    void Wait(std::string name, int64_t seq, uint64_t ticket) {
        waiting_.push_back({std::move(name), seq, ticket});
    }
    void Print(const Store& store) {
        const uint64_t through = store.writtenThrough();
        bool printed = false;
        while (!waiting_.empty() && waiting_.front().ticket <= through) {
            std::printf("ack %s %lld\n", waiting_.front().name.c_str(),
                        static_cast<long long>(waiting_.front().seq));
            waiting_.pop_front();
            printed = true;
        }
        if (printed) std::fflush(stdout);
    }

  private:
    struct Pending {
        std::string name;
        int64_t seq;
        uint64_t ticket;
    };
    std::deque<Pending> waiting_;
};

int Write(const std::string& dir) {
    std::string error;
    auto store = Store::Open(dir, error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Copies every few writes, so that kills land in them too.
    store->SetLastGoodInterval(0.02);
    int64_t seq = store->GetInt("seq");
    Acks acks;
    for (;;) {
        ++seq;
        std::string key = "k", text = "v";
        key += std::to_string(seq % 64);
        text += std::to_string(seq);
        if (seq % 3 == 0)
            store->SetString(key, text);
        else
            store->SetInt(key, int32_t(seq));
        store->SetInt("seq", int32_t(seq));
        acks.Wait(key, seq, store->ticket());
        acks.Print(*store);
    }
}

constexpr const char* kActionKeys[] = {"cash", "owned", "name", "level", "when"};
constexpr int kSlots = 16;

std::string ActionKey(const char* part, int64_t slot) { return part + std::to_string(slot); }

int WriteGroups(const std::string& dir) {
    std::string error;
    auto store = Store::Open(dir, error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    store->SetLastGoodInterval(0.02);  // kills land in the copies too
    int64_t seq = store->GetInt("seq");
    Acks acks;
    for (;;) {
        ++seq;
        const int64_t slot = seq % kSlots;
        {
            Store::Group action(store.get());
            for (const char* part : kActionKeys) {
                if (std::string(part) == "name")
                    store->SetString(ActionKey(part, slot), "v" + std::to_string(seq));
                else
                    store->SetInt(ActionKey(part, slot), int32_t(seq));
            }
            store->SetInt("seq", int32_t(seq));
        }
        acks.Wait(std::to_string(slot), seq, store->ticket());
        acks.Print(*store);
    }
}

int64_t SeqOf(const Store& store, const std::string& key) {
    if (!store.HasKey(key)) return -1;
    const std::string text = store.GetString(key);
    if (text.empty()) return store.GetInt(key);
    return text[0] == 'v' ? std::atoll(text.c_str() + 1) : -1;
}

/// The acknowledged sequence number of each key (or slot) in `logFile`; `acks` counts them.
std::map<std::string, int64_t> ReadAcks(const std::string& logFile, size_t& acks) {
    std::ifstream log(logFile, std::ios::binary);
    std::stringstream all;
    all << log.rdbuf();
    std::string text = all.str();
    text.erase(text.rfind('\n') + 1);  // a line cut by the kill does not count (npos + 1 = 0)
    std::map<std::string, int64_t> acked;
    acks = 0;
    std::istringstream lines(text);
    std::string word, key;
    long long seq = 0;
    while (lines >> word >> key >> seq)
        if (word == "ack") acked[key] = seq, ++acks;
    return acked;
}

/// What the player would be told on opening: any damage report.
bool DamageReported() {
    return Log::Contains("is damaged") || Log::Contains("older than its last good copy") ||
           !PlayerNotice::Current().empty();
}

size_t KeptCopies(const std::string& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        n += e.path().filename().string().rfind(Store::kKeptCopyPrefix, 0) == 0;
    return n;
}

int Check(const std::string& dir, const std::string& logFile) {
    size_t writes = 0;
    const std::map<std::string, int64_t> acked = ReadAcks(logFile, writes);
    Log::SetQuiet(true);
    std::string error;
    auto store = Store::Open(dir, error);
    if (!store) {
        std::printf("writes %zu keys 0 lost 0 damaged 0 failed 1\n", writes);
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const bool damaged = DamageReported();
    size_t lost = 0;
    for (const auto& [ackedKey, ackedSeq] : acked)
        if (SeqOf(*store, ackedKey) < ackedSeq) {
            ++lost;
            std::fprintf(stderr, "lost: %s holds %lld, acknowledged %lld\n", ackedKey.c_str(),
                         static_cast<long long>(SeqOf(*store, ackedKey)),
                         static_cast<long long>(ackedSeq));
        }
    std::printf("writes %zu keys %zu lost %zu damaged %d failed 0\n", writes, acked.size(), lost,
                damaged ? 1 : 0);
    return lost || damaged ? 1 : 0;
}

int CheckGroups(const std::string& dir, const std::string& logFile) {
    size_t actions = 0;
    const std::map<std::string, int64_t> acked = ReadAcks(logFile, actions);
    Log::SetQuiet(true);
    std::string error;
    auto store = Store::Open(dir, error);
    if (!store) {
        std::printf("actions %zu lost 0 half 0 damaged 0 failed 1 line 0 kept 0\n", actions);
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const bool damaged = DamageReported();
    size_t lost = 0, half = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        std::set<int64_t> seqs;
        for (const char* part : kActionKeys) seqs.insert(SeqOf(*store, ActionKey(part, slot)));
        if (seqs.size() > 1) {
            ++half;
            std::fprintf(stderr, "half applied: slot %d holds %zu different actions\n", slot,
                         seqs.size());
        }
        auto it = acked.find(std::to_string(slot));
        if (it != acked.end() && *seqs.begin() < it->second) {
            ++lost;
            std::fprintf(stderr, "lost: slot %d holds %lld, acknowledged %lld\n", slot,
                         static_cast<long long>(*seqs.begin()), static_cast<long long>(it->second));
        }
    }
    std::printf("actions %zu lost %zu half %zu damaged %d failed 0 line %lld kept %zu\n", actions,
                lost, half, damaged ? 1 : 0, static_cast<long long>(store->lineage().line),
                KeptCopies(dir));
    return lost || half || damaged ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "write" && argc == 3) return Write(argv[2]);
    if (verb == "check" && argc == 4) return Check(argv[2], argv[3]);
    if (verb == "groups" && argc == 3) return WriteGroups(argv[2]);
    if (verb == "check-groups" && argc == 4) return CheckGroups(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: furrow_store_writer write DIR | check DIR LOG | groups DIR | "
                 "check-groups DIR LOG\n");
    return 2;
}
