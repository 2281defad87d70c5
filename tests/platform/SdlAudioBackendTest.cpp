#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioBackend.h"

namespace {

using platform::SdlAudioBackend;

// Low byte first, as WAV requires, whatever the byte order of the host: 22050 (0x5622) is written
// as 0x22, 0x56.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

// Half a second of a 440 Hz tone, 16-bit mono PCM at 22050 Hz, so the mixer
// has to convert it to its own format.
void writeTone(const std::string& path) {
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then 11025 samples of 2 bytes, so 36 + 22050 = 22086.
    put32(out, 36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // The sine swings negative, so it goes through int16_t first: converting a negative double
        // straight to an unsigned type is undefined.
        put16(out, std::uint16_t(std::int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / kRate))));
    }
}

// The channel the backend started, found from the mixer itself.
int playingChannel() {
    // Returns the lowest busy channel, so it names one sound for certain only while a single
    // effect is playing.
    for (int c = 0; c < SdlAudioBackend::kChannelCount; ++c) {
        if (Mix_Playing(c)) return c;
    }
    return -1;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before create(), since SDL reads the variable when it opens audio; the dummy
        // driver needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeTone(tone_);
        std::ofstream(garbage_) << "RIFF but not really a wave file";
        // The callback writes to log_, which is declared before audio_ and therefore outlives it
        // even if TearDown does not run.
        audio_ = SdlAudioBackend::create([this](const std::string& line) { log_.push_back(line); });
        ASSERT_TRUE(audio_) << (log_.empty() ? "" : log_.back());
        log_.clear();  // a missing MP3 decoder is reported, and is not what these tests are about
    }
    void TearDown() override {
        audio_.reset();
        std::remove(tone_.c_str());
        std::remove(garbage_.c_str());
    }

    // Per process: ctest runs each test in a process of its own, in parallel.
    const std::string prefix_ = ::testing::TempDir() + "audio-" + std::to_string(getpid());
    const std::string tone_ = prefix_ + "-tone.wav";
    const std::string garbage_ = prefix_ + "-garbage.wav";
    std::vector<std::string> log_;
    std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(SdlAudioBackendTest, EffectsPlayPauseAndStop) {
    audio_->preloadEffect(tone_);
    const unsigned first = audio_->playEffect(tone_, true, 1, -0.5f, 1);
    EXPECT_NE(first, 0u);
    // Mix_Playing(-1) counts paused channels as playing too, so the pause below is checked with
    // Mix_Paused instead.
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio_->pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio_->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);

    const unsigned second = audio_->playEffect(tone_, true, 1, 0.5f, 1);
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(log_.empty());
}

// The half-second tone played once is heard until it ends by itself (the
// dummy device takes samples in real time), a stopped one at once, and an id
// whose channel a later effect took is no longer asked of the mixer.
TEST_F(SdlAudioBackendTest, AnEffectIsPlayingUntilItEndsOrIsStopped) {
    const unsigned once = audio_->playEffect(tone_, false, 1, 0, 1);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(audio_->isEffectPlaying(once));
    EXPECT_FALSE(audio_->isEffectPlaying(0));
    EXPECT_FALSE(audio_->isEffectPlaying(once + 100));
    for (int i = 0; i < 300 && audio_->isEffectPlaying(once); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio_->isEffectPlaying(once)) << "still playing after 3 s";

    const unsigned looped = audio_->playEffect(tone_, true, 1, 0, 1);
    EXPECT_TRUE(audio_->isEffectPlaying(looped));
    EXPECT_FALSE(audio_->isEffectPlaying(once)) << "its channel is the loop's now";
    audio_->pauseAll();
    EXPECT_TRUE(audio_->isEffectPlaying(looped)) << "paused is not ended";
    audio_->resumeAll();
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(looped));
}

TEST_F(SdlAudioBackendTest, VolumeIsGainTimesEffectsVolumeClampedAtTheMixer) {
    audio_->setEffectsVolume(0.5f);
    ASSERT_NE(audio_->playEffect(tone_, true, 1, 0, 0.5f), 0u);
    const int channel = playingChannel();
    ASSERT_GE(channel, 0);
    // Half gain times half effects volume is a quarter of 128, so 32; passing -1 reads the volume
    // without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    // Changing the effects volume reaches sounds already playing.
    audio_->setEffectsVolume(0.25f);
    // 0.5 * 0.25 * 128 = 16, which works out only if the sound's own gain still counts after it
    // has started.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 8);
    // Larger values pass through the interface; only SDL's range is enforced.
    audio_->setEffectsVolume(4);
    // 0.5 * 4 would be 256, twice the mixer's maximum, and is held at 128.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    audio_->setEffectsVolume(-1);
    // SDL_mixer takes a negative volume as a query, so an unclamped value would leave the channel
    // at 128 instead of silencing it.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

TEST_F(SdlAudioBackendTest, EveryChannelBusyGivesNoId) {
    for (int i = 0; i < SdlAudioBackend::kChannelCount; ++i) {
        ASSERT_NE(audio_->playEffect(tone_, true, 1, 0, 1), 0u) << i;
    }
    // With each channel held, a further effect gets 0, the same answer as a file that cannot be
    // loaded.
    EXPECT_EQ(audio_->playEffect(tone_, true, 1, 0, 1), 0u);
    audio_->stopAllEffects();
    EXPECT_NE(audio_->playEffect(tone_, false, 1, 0, 1), 0u);
}

TEST_F(SdlAudioBackendTest, MusicPlaysPausesAndStops) {
    audio_->preloadBackgroundMusic(tone_);
    audio_->playBackgroundMusic(tone_, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->setBackgroundMusicVolume(2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio_->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio_->pauseAll();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio_->resumeAll();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio_->stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SdlAudioBackendTest, MissingOrBrokenFilesLogOnceAndStaySilent) {
    const std::string missing = ::testing::TempDir() + "missing.wav";
    EXPECT_EQ(audio_->playEffect(missing, false, 1, 0, 1), 0u);
    EXPECT_EQ(audio_->playEffect(missing, false, 1, 0, 1), 0u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(missing), std::string::npos);

    audio_->preloadEffect(garbage_);
    EXPECT_EQ(audio_->playEffect(garbage_, false, 1, 0, 1), 0u);
    // Preloading and playing the broken file add one line between them, the second after the
    // missing file's.
    EXPECT_EQ(log_.size(), 2u);

    audio_->playBackgroundMusic(tone_, true);
    audio_->playBackgroundMusic(missing, true);
    audio_->playBackgroundMusic(missing, true);
    // The missing path was already logged as an effect, yet it is logged once more as music: the
    // two kinds of failure are remembered apart.
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(Mix_PlayingMusic(), 0);  // the old tune does not go on under the new scene
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, PitchIsReportedOnceAsUnsupported) {
    EXPECT_NE(audio_->playEffect(tone_, false, 1.5f, 0, 1), 0u);
    EXPECT_NE(audio_->playEffect(tone_, false, 0.5f, 0, 1), 0u);
    EXPECT_NE(audio_->playEffect(tone_, false, 1.001f, 0, 1), 0u);
    // Three different pitches share one line, and each sound still starts and gets an id.
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SdlAudioBackendTest, OnlyOneBackendOwnsTheMixer) {
    EXPECT_EQ(SdlAudioBackend::create({}), nullptr);
    audio_.reset();
    // The new backend is a temporary, destroyed at the end of this statement, so the mixer is
    // released again.
    EXPECT_NE(SdlAudioBackend::create({}), nullptr);
}

}  // namespace
