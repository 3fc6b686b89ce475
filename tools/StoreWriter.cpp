// The writing and checking halves of the kill loop (tools/kill-loop.sh).
//
//   furrow_store_writer write DIR        writes values to the saved game in DIR until killed,
//                                        printing "ack KEY SEQ" once each write has returned
//   furrow_store_writer check DIR LOG    reopens the saved game as the game does and checks that
//                                        every acknowledged write of LOG is there
//
// Each write stores its sequence number, as an integer or as the text "vSEQ", under one of 64
// keys; a key may hold a newer value than its last acknowledgement (a write that returned just
// before the kill) but never an older one.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

using namespace furrow;

namespace {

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
        if (store->unsavedCount() == 0) {
            std::printf("ack %s %lld\n", key.c_str(), static_cast<long long>(seq));
            std::fflush(stdout);
        }
    }
}

int64_t SeqOf(const Store& store, const std::string& key) {
    if (!store.HasKey(key)) return -1;
    const std::string text = store.GetString(key);
    if (text.empty()) return store.GetInt(key);
    return text[0] == 'v' ? std::atoll(text.c_str() + 1) : -1;
}

int Check(const std::string& dir, const std::string& logFile) {
    std::ifstream log(logFile, std::ios::binary);
    std::stringstream all;
    all << log.rdbuf();
    std::string text = all.str();
    text.erase(text.rfind('\n') + 1);  // a line cut by the kill does not count (npos + 1 = 0)
    std::map<std::string, int64_t> acked;
    size_t writes = 0;
    std::istringstream lines(text);
    std::string word, key;
    long long seq = 0;
    while (lines >> word >> key >> seq)
        if (word == "ack") acked[key] = seq, ++writes;
    Log::SetQuiet(true);
    std::string error;
    auto store = Store::Open(dir, error);
    if (!store) {
        std::printf("writes %zu keys 0 lost 0 damaged 0 failed 1\n", writes);
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const bool damaged = Log::Contains("is damaged");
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

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "write" && argc == 3) return Write(argv[2]);
    if (verb == "check" && argc == 4) return Check(argv[2], argv[3]);
    std::fprintf(stderr, "usage: furrow_store_writer write DIR | check DIR LOG\n");
    return 2;
}
