// How long a sound file plays, read from its frames' headers (no sample is
// decoded): the engine times a spoken line with it where no device plays it
// (headless runs, the Android library) and as the upper bound where one does.
//
// MP3: an optional ID3v2 tag, then MPEG audio frames (versions 1, 2 and 2.5,
// layer III), each frame's length and sample count from its header; the scan
// stops at the first byte that is not a frame (a trailing ID3v1 tag).
// WAV: a RIFF "WAVE" file, the data chunk's bytes over the format's byte rate.
//
//     if (auto seconds = soundSeconds(bytes)) voiceLeft = *seconds;
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// std::nullopt when the bytes hold neither a whole MP3 frame nor a WAV file's format and data.
std::optional<double> soundSeconds(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
