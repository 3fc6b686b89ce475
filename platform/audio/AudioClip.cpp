/*
 * Turns 16-bit PCM WAV files into shared, read-only clips. Asset looks a name up in a process-wide
 * cache and calls LoadWav on a miss; LoadWav reads the whole file, walks its chunks, checks the
 * format against the limits and hands the decoded samples to FromSamples, which builds the clip
 * without checking its arguments. Failures come back as null: LoadWav puts the reason in `error`,
 * Asset writes it to the log.
 */
#include "platform/audio/AudioClip.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/content/ContentFolder.h"
#include "platform/core/Log.h"

namespace furrow {
namespace {

// Little-endian, read byte by byte, so the host's byte order and alignment do not matter. The top
// byte is widened to unsigned first because 0x80 << 24 does not fit an int.
uint32_t U32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate,
                                                        int channels,
                                                        std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file,
                                                    std::string& error, const WavLimits& limits) {
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
    // When the size query fails, fileSize is the largest uintmax_t; testing ec first reports that
    // case as a file that cannot be opened, not as one too big.
    if (!ec && fileSize > limits.maxBytes) {
        error = file.string() + ": " + std::to_string(fileSize) + " bytes, more than " +
                std::to_string(limits.maxBytes);
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto bad = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return bad("not a RIFF/WAVE file");

    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Walk the chunks; each is padded to an even size. Sizes are checked against what is left,
    // so a truncated or lying file cannot make us read past the end.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const size_t size = U32(chunk + 4);
        const size_t left = bytes.size() - pos - 8;
        if (size > left) return bad("chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return bad("format chunk too short");
            if (U16(chunk + 8) != 1) return bad("only uncompressed PCM is supported");
            channels = U16(chunk + 10);
            // A rate beyond the int range turns negative here and fails the range test below.
            rate = int(U32(chunk + 12));
            bits = U16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // A chunk of 5 bytes moves pos by 8 + 5 + 1 = 14. If the last chunk lacks its pad byte,
        // pos passes the end and the loop stops.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat) return bad("no format chunk");
    // An empty data chunk still sets the pointer, so it passes here and gives a clip of 0 frames
    // unless limits.minSeconds forbids it.
    if (!data) return bad("no data chunk");
    if (bits != 16) return bad("only 16-bit samples are supported");
    if (channels < 1 || channels > 2) return bad("only mono or stereo is supported");
    if (rate < 1000 || rate > 192000) return bad("implausible sample rate");
    if (rate < limits.minRate || rate > limits.maxRate)
        return bad("sample rate " + std::to_string(rate) + " Hz, outside " +
                   std::to_string(limits.minRate) + ".." + std::to_string(limits.maxRate));
    // Counts whole frames: 176400 bytes of stereo at 44100 Hz are 44100 frames, so 1 second. The
    // checks above rule out a division by zero.
    const double seconds = double(dataSize / 2 / size_t(channels)) / rate;
    if (seconds < limits.minSeconds || seconds > limits.maxSeconds) {
        char why[128];
        std::snprintf(why, sizeof why, "%.2f seconds long, outside %g..%g", seconds,
                      limits.minSeconds, limits.maxSeconds);
        return bad(why);
    }

    // Drops an incomplete last frame: 11 bytes of stereo hold 5 samples, of which 2 frames, 4
    // samples, are kept.
    std::vector<int16_t> samples(dataSize / 2 / size_t(channels) * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(U16(data + 2 * i));
    return FromSamples(file.filename().string(), rate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Asset(const std::string& fileName) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    // Held during the load too, so two threads asking for the same new name do not both read the
    // file.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(fileName); it != cache.end()) return it->second;
    // Asset names are plain file names: no way out of the sounds folder.
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName == "." || fileName == "..") {
        Log::Error("sound '" + fileName + "': not a file name in the sounds folder");
        return nullptr;
    }
    std::string error;
    auto clip = LoadWav(ContentFolder::File("sounds") / fileName, error);
    if (!clip) {
        Log::Error("sound not loaded: " + error);
        return nullptr;
    }
    // Only successes are stored, so a name that failed is tried and logged again on the next
    // request.
    cache[fileName] = clip;
    return clip;
}

}  // namespace furrow
