/*
 * Works out a sound's playing time from its headers. soundSeconds sends bytes tagged RIFF and WAVE
 * to wavSeconds, which walks the chunks, and other bytes to mp3Seconds, which skips a leading
 * ID3v2 tag and adds up the frames that frameAt finds one after another.
 */
#include "engine/SoundLength.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads lowest byte first and checks no bounds: the caller makes sure four bytes are there.
std::uint32_t le32(const Bytes& b, size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

bool tagAt(const Bytes& b, size_t at, const char* tag) {
    if (at + 4 > b.size()) return false;
    for (size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

std::optional<double> wavSeconds(const Bytes& b) {
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le32(b, at + 4);
        if (tagAt(b, at, "fmt ") && size >= 16 && at + 16 <= b.size()) byteRate = le32(b, at + 16);
        if (tagAt(b, at, "data")) {
            // The format chunk has to come before the data; without its byte rate there is nothing
            // to divide by.
            if (byteRate == 0) return std::nullopt;
            // A writer that streamed the file may leave the size too large: count what is there.
            const size_t present = std::min<size_t>(size, b.size() - at - 8);
            // For example, 88200 bytes at 44100 bytes a second last 2 seconds.
            return static_cast<double>(present) / byteRate;
        }
        at += 8 + size + (size & 1u);
    }
    return std::nullopt;
}

// Layer III bit rates in kbit/s by index, for MPEG 1 and for MPEG 2 and 2.5.
constexpr int kRatesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kRatesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
// frameAt halves these for MPEG 2 and quarters them for 2.5: 44100 becomes 22050 or 11025.
constexpr int kSampleRatesV1[3] = {44100, 48000, 32000};

struct Frame {
    size_t bytes;
    int samples;
    int rate;
};

std::optional<Frame> frameAt(const Bytes& b, size_t at) {
    // A frame starts with eleven set bits: the whole first byte and the top three of the second.
    if (at + 4 > b.size() || b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) return std::nullopt;
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
    const int rateIndex = b[at + 2] >> 4;
    const int sampleIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    // Version 1 and sample index 3 are reserved values, and that index would also read past the
    // three sample rates.
    if (version == 1 || layer != 1 || sampleIndex == 3) return std::nullopt;
    const bool v1 = version == 3;
    const int kbps = (v1 ? kRatesV1 : kRatesV2)[rateIndex];
    if (kbps == 0) return std::nullopt;  // free format or a bad index
    const int rate = kSampleRatesV1[sampleIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
    const int samples = v1 ? 1152 : 576;
    // Multiplying before dividing keeps the precision: 1152 / 8 * 128 * 1000 / 44100 gives 417
    // bytes, or 418 with padding.
    const size_t bytes = static_cast<size_t>(samples / 8 * kbps * 1000 / rate + padding);
    if (at + bytes > b.size()) return std::nullopt;
    return Frame{bytes, samples, rate};
}

std::optional<double> mp3Seconds(const Bytes& b) {
    size_t at = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        // The tag's size: four 7-bit bytes, after the ten of its header (and a footer's ten).
        const size_t size = size_t(b[6] & 0x7f) << 21 | size_t(b[7] & 0x7f) << 14 |
                            size_t(b[8] & 0x7f) << 7 | size_t(b[9] & 0x7f);
        at = 10 + size + ((b[5] & 0x10) ? 10 : 0);
    }
    double seconds = 0;
    bool any = false;
    // A frame's length is above zero, so the scan moves on. A tag size reaching past the end makes
    // the first look fail, giving nullopt. Adding frame by frame stays right when the bit rate
    // changes within the file.
    while (auto f = frameAt(b, at)) {
        seconds += static_cast<double>(f->samples) / f->rate;
        at += f->bytes;
        any = true;
    }
    if (!any) return std::nullopt;
    return seconds;
}

}  // namespace

std::optional<double> soundSeconds(const std::vector<std::uint8_t>& bytes) {
    if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) return wavSeconds(bytes);
    return mp3Seconds(bytes);
}

}  // namespace engine
