// How long a sound plays, read from its file, and the audio engine following
// the voice it started to its end: by the file's length on the frame clock,
// sooner when the backend says the effect ended, at once when effects stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/SoundLength.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// n MPEG-2 layer III frames at 48 kbit/s, 22050 Hz, mono (as the pack's
// voices are): 156 bytes and 576 samples each.
Bytes mp3Frames(int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) {
        const Bytes header = {0xff, 0xf3, 0x60, 0xc4};
        b.insert(b.end(), header.begin(), header.end());
        b.resize(b.size() + 152, 0x55);
    }
    return b;
}
constexpr double kFrameSeconds = 576.0 / 22050;

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes cut(Bytes b, size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PCM WAV of dataBytes at byteRate bytes a second.
Bytes wav(std::uint32_t byteRate, std::uint32_t dataBytes) {
    Bytes b = {'R', 'I', 'F', 'F'};
    put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 16);
    const Bytes fmt = {1, 0, 1, 0};  // PCM, mono
    b.insert(b.end(), fmt.begin(), fmt.end());
    put32(b, byteRate / 2);
    put32(b, byteRate);
    const Bytes align = {2, 0, 16, 0};
    b.insert(b.end(), align.begin(), align.end());
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

TEST(SoundLength, FramesOfMp3AndTheDataOfWavGiveTheSecondsAndAnythingElseNone) {
    const Bytes id3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"100 frames", mp3Frames(100), 100 * kFrameSeconds},
        {"one frame", mp3Frames(1), kFrameSeconds},
        {"after an ID3v2 tag", concat(concat(id3, Bytes(20, 0)), mp3Frames(40)),
         40 * kFrameSeconds},
        {"a trailing ID3v1 tag is not counted", concat(mp3Frames(40), Bytes(128, 'T')),
         40 * kFrameSeconds},
        {"a frame cut short is not counted", cut(mp3Frames(3), 10), 2 * kFrameSeconds},
        {"MPEG 1 at 128 kbit/s, 44.1 kHz",
         concat(concat(Bytes{0xff, 0xfb, 0x90, 0x00}, Bytes(413, 0)),
                concat(Bytes{0xff, 0xfb, 0x90, 0x00}, Bytes(413, 0))),
         2 * 1152.0 / 44100},
        {"half a second of WAV", wav(44100, 22050), 0.5},
        {"WAV cut short counts what is there", cut(wav(1000, 1000), 500), 0.5},
        {"text", Bytes(200, 'x'), std::nullopt},
        {"empty", Bytes{}, std::nullopt},
        {"layer II is not read", concat(Bytes{0xff, 0xfd, 0x90, 0x00}, Bytes(600, 0)),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> got = soundSeconds(c.bytes);
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-6);
        }
    }
}

// A backend whose effects sound until the test ends them.
struct Speaker : AudioBackend {
    std::vector<unsigned> sounding;
    unsigned next = 1;
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override {
        sounding.push_back(next);
        return next++;
    }
    void stopAllEffects() override { sounding.clear(); }
    void setEffectsVolume(float) override {}
    bool isEffectPlaying(unsigned id) override {
        return std::find(sounding.begin(), sounding.end(), id) != sounding.end();
    }
};

class VoiceTiming : public ::testing::Test {
protected:
    void SetUp() override {
        // 38 frames: 0.993 s; 19 frames: 0.496 s.
        dir_.write("long.mp3", text(mp3Frames(38)));
        dir_.write("short.mp3", text(mp3Frames(19)));
        dir_.write("noise.mp3", "not a sound");
        FileUtils::get().setAssetRoot(dir_.str());
        FileUtils::get().setSearchPaths({});
    }
    // Whole 1/60 s frames until the voice ends (at most limit seconds).
    static double playedFor(AudioEngine& audio, double limit = 5) {
        double t = 0;
        while (audio.isVoicePlaying() && t < limit) {
            audio.advance(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
    testsupport::TempFolder dir_{"voice"};
};

TEST_F(VoiceTiming, WithoutASoundDeviceAVoicePlaysForItsFilesLength) {
    AudioEngine silent(nullptr);
    EXPECT_FALSE(silent.isVoicePlaying());
    silent.playVoice("long.mp3");
    EXPECT_EQ(silent.voice(), "long.mp3");
    EXPECT_NEAR(playedFor(silent), 38 * kFrameSeconds, 1.0 / 60);
    EXPECT_EQ(silent.voice(), "");

    // A new voice takes the place of one still playing; an effect is no voice.
    silent.playVoice("long.mp3");
    silent.advance(0.5);
    silent.playVoice("short.mp3");
    silent.playEffect("long.mp3");
    EXPECT_EQ(silent.voice(), "short.mp3");
    EXPECT_NEAR(playedFor(silent), 19 * kFrameSeconds, 1.0 / 60);

    // Stopping the effects ends it; a file of no known length or none at all is no voice.
    silent.playVoice("long.mp3");
    silent.stopAllEffects();
    EXPECT_FALSE(silent.isVoicePlaying());
    silent.playVoice("noise.mp3");
    EXPECT_FALSE(silent.isVoicePlaying());
    silent.playVoice("missing.mp3");
    EXPECT_FALSE(silent.isVoicePlaying());
}

TEST_F(VoiceTiming, ADeviceEndsAVoiceSoonerButNeverLater) {
    Speaker speaker;
    AudioEngine audio(&speaker);
    audio.playVoice("long.mp3");
    audio.advance(0.2);
    EXPECT_TRUE(audio.isVoicePlaying());
    speaker.sounding.clear();  // the device finished early
    audio.advance(1.0 / 60);
    EXPECT_FALSE(audio.isVoicePlaying());

    // A device that still holds the effect after its length (a paused
    // channel, say) does not keep the words up past the file's end.
    audio.playVoice("short.mp3");
    EXPECT_NEAR(playedFor(audio), 19 * kFrameSeconds, 1.0 / 60);
    EXPECT_FALSE(speaker.sounding.empty());
}

}  // namespace
}  // namespace engine
