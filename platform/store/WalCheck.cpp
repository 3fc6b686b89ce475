/*
 * Walks a write-ahead log frame by frame, carrying one running checksum from the header through
 * each frame. After the first frame that fails, it only looks for a later commit frame with the
 * header's salts. Finding one, or a bad header with more bytes behind it, counts as damage; a log
 * that merely breaks off at its end does not.
 */
#include "platform/store/WalCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace furrow {
namespace {

// Layout of SQLite's write-ahead log (https://sqlite.org/fileformat2.html#walformat).
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kWalMagic = 0x377f0682;  // low bit set: checksums over big-endian words

uint32_t Big32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Two 32-bit sums that wrap on overflow. Each feeds the other, so order matters: from zero, the
// words 1, 2 give s0 = 1 and s1 = 3, then 3, 4 give 7 and 14. Add skips a tail shorter than 8
// bytes, so lengths must be multiples of 8.
struct Checksum {
    bool bigEndian;
    uint32_t s0 = 0, s1 = 0;
    void Add(const unsigned char* p, size_t n) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            const uint32_t a = bigEndian ? Big32(p + i) : Little32(p + i);
            const uint32_t b = bigEndian ? Big32(p + i + 4) : Little32(p + i + 4);
            s0 += a + s1;
            s1 += b + s0;
        }
    }
    static uint32_t Little32(const unsigned char* p) {
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
    }
};

}  // namespace

bool WalCheck::Damaged(const std::filesystem::path& wal, std::string& reason) {
    std::ifstream in(wal, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty()) return false;
    const unsigned char* h = bytes.data();
    const bool allZero =
        std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return !c; });
    if (allZero) return false;  // SQLite treats it as an empty log
    // A log shorter than a header gets magic 0, which fails the first test below before the
    // checksum fields past its end are read.
    const uint32_t magic = bytes.size() >= kHeaderBytes ? Big32(h) : 0;
    const uint32_t pageSize = bytes.size() >= kHeaderBytes ? Big32(h + 8) : 0;
    const bool sizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    Checksum sum{(magic & 1) != 0};
    if ((magic & ~1u) == kWalMagic && sizeOk) sum.Add(h, 24);
    if ((magic & ~1u) != kWalMagic || !sizeOk || sum.s0 != Big32(h + 24) ||
        sum.s1 != Big32(h + 28)) {
        // The header is written alone and synced before any frame, so a kill cannot tear it.
        if (bytes.size() <= kHeaderBytes) return false;
        reason = "the header of its write-ahead log is damaged";
        return true;
    }
    const uint32_t salt1 = Big32(h + 16), salt2 = Big32(h + 20);
    const size_t frameBytes = kFrameHeaderBytes + pageSize;
    bool broken = false;
    size_t brokenAt = 0;
    // With 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152 and so on; an
    // incomplete last frame is not looked at.
    for (size_t i = 0, at = kHeaderBytes; at + frameBytes <= bytes.size(); ++i, at += frameBytes) {
        const unsigned char* f = h + at;
        const bool ours = Big32(f + 8) == salt1 && Big32(f + 12) == salt2;
        const bool commit = Big32(f + 4) != 0;
        if (broken) {
            // Frames of an older pass through the log carry other salts and are rightly ignored.
            if (ours && commit) {
                reason = "its write-ahead log is damaged at frame " + std::to_string(brokenAt + 1) +
                         "; commit frame " + std::to_string(i + 1) + " after it would be lost";
                return true;
            }
            continue;
        }
        // The sum continues from the frames before, so once one frame fails the later ones cannot
        // be verified, and only their salts are compared.
        Checksum next = sum;
        next.Add(f, 8);
        next.Add(f + kFrameHeaderBytes, pageSize);
        if (ours && next.s0 == Big32(f + 16) && next.s1 == Big32(f + 20)) {
            sum = next;
        } else {
            broken = true;
            brokenAt = i;
        }
    }
    return false;
}

}  // namespace furrow
