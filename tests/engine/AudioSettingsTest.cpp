// The grown-ups' settings as the sound hears them: the levels scale what the
// scenes ask for (music, effects, the voice), every play's trace record shows
// the volume it goes out at, and mute and a hidden window silence only the
// output. Plus the settings' own store keys, defaults and limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/Trace.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceQuery.h"

namespace engine {
namespace {

using testsupport::matches;

// What reached the backend.
struct Heard : AudioBackend {
    float music = -1, effects = -1;
    std::vector<float> gains;
    int pauses = 0, resumes = 0;
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float v) override { music = v; }
    void pauseAll() override { ++pauses; }
    void resumeAll() override { ++resumes; }
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float gain) override {
        gains.push_back(gain);
        return 1;
    }
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { effects = v; }
    bool isEffectPlaying(unsigned) override { return true; }
};

class AudioSettings : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"tune.mp3", "ding.mp3", "question.mp3"}) dir_.write(f, "x");
        FileUtils::get().setAssetRoot(dir_.str());
        FileUtils::get().setSearchPaths({});
        Trace::setSink([this](const std::string& line) { trace_.push_back(line); });
    }
    void TearDown() override { Trace::setSink(nullptr); }
    std::string last() const { return trace_.empty() ? "" : trace_.back(); }

    testsupport::TempFolder dir_{"audio"};
    std::vector<std::string> trace_;
    Heard heard_;
    AudioEngine audio_{&heard_};
};

TEST_F(AudioSettings, LevelsScaleMusicEffectsAndVoiceAndEveryPlayShowsItsVolume) {
    audio_.setLevels({0.5f, 0.4f, 0.25f});
    audio_.setBackgroundMusicVolume(0.5f);  // a game's quieter music
    EXPECT_FLOAT_EQ(heard_.music, 0.25f);
    audio_.playBackgroundMusic("tune.mp3");
    EXPECT_TRUE(matches(last(), {{"file", "tune.mp3"}, {"volume", 0.25}})) << last();

    audio_.playEffect("ding.mp3");
    EXPECT_TRUE(matches(last(), {{"file", "ding.mp3"}, {"volume", 0.4}})) << last();
    audio_.playVoice("question.mp3");
    EXPECT_TRUE(matches(last(), {{"file", "question.mp3"}, {"voice", true}, {"volume", 0.25}}))
        << last();
    // An effects volume above 1 is no louder than full; the voice does not follow it.
    audio_.setEffectsVolume(2.0f);
    audio_.playEffect("ding.mp3");
    audio_.playVoice("question.mp3");
    ASSERT_EQ(heard_.gains.size(), 4u);
    EXPECT_FLOAT_EQ(heard_.gains[0], 0.4f);
    EXPECT_FLOAT_EQ(heard_.gains[1], 0.25f);
    EXPECT_FLOAT_EQ(heard_.gains[2], 0.4f);
    EXPECT_FLOAT_EQ(heard_.gains[3], 0.25f);

    // A level changed while the music plays reaches it at once.
    audio_.setLevels({1.0f, 0.4f, 0.25f});
    EXPECT_FLOAT_EQ(heard_.music, 0.5f);
}

TEST_F(AudioSettings, MuteAndAHiddenWindowSilenceOnlyTheOutput) {
    audio_.setBackgroundMusicVolume(1.0f);
    audio_.setMuted(true);
    EXPECT_EQ(heard_.music, 0.0f);
    EXPECT_EQ(heard_.effects, 0.0f);
    audio_.playEffect("ding.mp3");
    EXPECT_TRUE(matches(last(), {{"op", "play"}, {"file", "ding.mp3"}}))
        << "still asked for and traced";
    audio_.setMuted(false);
    EXPECT_EQ(heard_.music, 1.0f);
    EXPECT_EQ(heard_.effects, 1.0f);

    audio_.setHidden(true);
    audio_.setHidden(true);
    EXPECT_EQ(heard_.pauses, 1);
    EXPECT_EQ(heard_.effects, 0.0f) << "what starts while hidden stays silent";
    EXPECT_NE(last().find("Sound paused while the window is hidden"), std::string::npos);
    audio_.setHidden(false);
    EXPECT_EQ(heard_.resumes, 1);
    EXPECT_EQ(heard_.music, 1.0f);
    EXPECT_EQ(heard_.effects, 1.0f);
    // Unmuting while hidden does not bring the sound back before the window.
    audio_.setHidden(true);
    audio_.setMuted(true);
    audio_.setMuted(false);
    EXPECT_EQ(heard_.music, 0.0f);
}

TEST(Settings, DefaultsUntilStoredUnderTheirOwnKeysAndVolumesKeepToTheirRange) {
    Store store;
    const Settings fresh = Settings::load(store);
    EXPECT_EQ(fresh.musicVolume, 100);
    EXPECT_EQ(fresh.voiceVolume, 100);
    EXPECT_FALSE(fresh.mute);
    EXPECT_FALSE(fresh.kiosk);
    EXPECT_TRUE(fresh.quietWhenHidden) << "on by default";

    store.setInteger("settings-musicVolume", 250);
    store.setInteger("settings-effectsVolume", -5);
    store.setInteger("settings-quietWhenHidden", 0);
    store.setInteger("settings-kiosk", 7);
    const Settings stored = Settings::load(store);
    EXPECT_EQ(stored.musicVolume, 100);
    EXPECT_EQ(stored.effectsVolume, 0);
    EXPECT_FALSE(stored.quietWhenHidden);
    EXPECT_TRUE(stored.kiosk);

    Settings s;
    s.voiceVolume = 30;
    s.save(store, Settings::Key::VoiceVolume);
    EXPECT_EQ(store.getInteger("settings-voiceVolume"), 30);
    EXPECT_EQ(store.values().count("settings-mute"), 0u) << "only the setting saved is written";
}

// A host without a command line (the browser's address) names the switches
// of one run by their short names; what is no switch is left out.
TEST(Settings, SwitchesForOneRunAreNamedByTheirShortNames) {
    using K = Settings::Key;
    EXPECT_EQ(Settings::switchesNamed("calm,words"), (std::vector<K>{K::Calm, K::ShowWords}));
    EXPECT_EQ(Settings::switchesNamed(""), std::vector<K>{});
    EXPECT_EQ(Settings::switchesNamed(",kiosk,,"), std::vector<K>{K::Kiosk});
    EXPECT_EQ(Settings::switchesNamed("music,idle,nonsense,words"), std::vector<K>{K::ShowWords})
        << "a volume, a choice and an unknown name are no switches";
    EXPECT_EQ(Settings::storeKey(K::ShowWords), std::string("settings-showWords"));
    EXPECT_FALSE(Settings{}.showWords) << "off by default";
}

}  // namespace
}  // namespace engine
