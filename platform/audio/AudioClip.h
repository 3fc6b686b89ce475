#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

/// What a WAV file from outside may hold; the defaults take any plausible file.
struct WavLimits {
    std::uintmax_t maxBytes = std::uintmax_t(1) << 30;
    int minRate = 1000, maxRate = 192000;
    double minSeconds = 0, maxSeconds = 1e9;
};

/// A sound in memory: 16-bit PCM samples, interleaved by channel.
class AudioClip {
  public:
    /// Reads a RIFF/WAVE file of 16-bit PCM (mono or stereo). Null with `error` set when the file
    /// cannot be read, is not such a file or lies outside `limits` (its size is checked before
    /// it is read).
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file,
                                                    std::string& error,
                                                    const WavLimits& limits = {});
    /// A sound shipped under assets/sounds by file name (e.g. "click.wav"); loaded once and
    /// shared. Null, with the reason in the log, when it cannot be loaded.
    static std::shared_ptr<const AudioClip> Asset(const std::string& fileName);
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate,
                                                        int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Samples per channel.
    size_t frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    /// Length in seconds.
    double length() const { return sampleRate_ > 0 ? double(frames()) / sampleRate_ : 0; }
    const std::vector<int16_t>& samples() const { return samples_; }

  private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<int16_t> samples_;
};

}  // namespace furrow
