// The sound device opened on a worker: what was asked before it opened is
// played once it is, a device that does not open is silence, and nothing
// the game calls waits for the worker.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "engine/DeferredAudioBackend.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::DeferredAudioBackend;

// Writes each call as one line.
class ScriptedBackend : public engine::AudioBackend {
public:
    // The list belongs to the test and is held by reference, so it must outlive the backend. The
    // constructor runs inside the factory, once the gate has opened.
    explicit ScriptedBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void preloadBackgroundMusic(const std::string& p) override { calls_.push_back("preload " + p); }
    void playBackgroundMusic(const std::string& p, bool loop) override {
        calls_.push_back("music " + p + (loop ? " loop" : ""));
    }
    void stopBackgroundMusic() override { calls_.push_back("stop music"); }
    void setBackgroundMusicVolume(float v) override {
        calls_.push_back("music volume " + std::to_string(v));
    }
    void pauseAll() override { calls_.push_back("pause"); }
    void resumeAll() override { calls_.push_back("resume"); }
    void preloadEffect(const std::string& p) override { calls_.push_back("preload " + p); }
    // Returns a fixed id other than 0, so a test can tell a call that reached this backend from
    // the 0 it gets when no device answers.
    unsigned playEffect(const std::string& p, bool, float, float, float) override {
        calls_.push_back("effect " + p);
        return 7;
    }
    void stopAllEffects() override { calls_.push_back("stop effects"); }
    void setEffectsVolume(float v) override {
        calls_.push_back("effects volume " + std::to_string(v));
    }
    bool isEffectPlaying(unsigned id) override {
        calls_.push_back("playing? " + std::to_string(id));
        return id == 7;
    }

private:
    std::vector<std::string>& calls_;
};

// A factory held at a gate until the test opens it.
struct GatedOpen {
    // A promise hands out its future once, so factory() can be called only once for each
    // GatedOpen.
    std::promise<bool> gate;  // true: a device opens
    std::vector<std::string> calls;
    DeferredAudioBackend::Factory factory() {
        // The future is shared because get() on a plain future is not const and could not be
        // called from this non-mutable lambda.
        return [this, opens = gate.get_future().share()](
                   const DeferredAudioBackend::Log& log) -> std::unique_ptr<engine::AudioBackend> {
            // Blocks the opening until the test sets the gate's value, which fixes the order of
            // events without any sleeping.
            if (!opens.get()) {
                log("cannot open an audio device: none");
                return nullptr;
            }
            return std::make_unique<ScriptedBackend>(calls);
        };
    }
};

TEST(DeferredAudioBackendTest, WhatWasAskedBeforeTheDeviceOpenedIsPlayedOnceItIs) {
    // Declared before the audio object and so destroyed after it: the factory keeps a pointer to
    // this struct, and the scripted backend writes into its list.
    GatedOpen open;
    DeferredAudioBackend audio(open.factory());
    // Nothing here waits for the worker, which is held at the gate.
    audio.preloadEffect("pop.mp3");
    audio.playBackgroundMusic("bg_1.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic("bg_2.mp3", true);  // only the last tune plays
    audio.playEffect("button.mp3", false, 1, 0, 1);
    audio.pauseAll();
    audio.resumeAll();
    // The 0 only says that there is no id yet. The effect is still kept, and "effect late.mp3"
    // ends the list expected after the open.
    EXPECT_EQ(audio.playEffect("late.mp3", false, 1, 0, 1), 0u);
    EXPECT_FALSE(audio.isEffectPlaying(7)) << "no effect has an id before the open";
    EXPECT_FALSE(audio.isSettled());
    EXPECT_TRUE(open.calls.empty());

    open.gate.set_value(true);
    audio.waitUntilSettled();
    EXPECT_TRUE(audio.hasDevice());
    // This is not the order of the calls: the volume is set before the tune starts, although it
    // was asked for after bg_1. The pause and the resume cancel out, so neither reaches the
    // device.
    EXPECT_EQ(open.calls, (std::vector<std::string>{"preload pop.mp3", "music volume 0.500000",
                                                    "music bg_2.mp3 loop", "effect button.mp3",
                                                    "effect late.mp3"}));
    // Emptied so that the next list shows only the calls made with the device open, which go
    // through at once and in order.
    open.calls.clear();
    EXPECT_EQ(audio.playEffect("now.mp3", false, 1, 0, 1), 7u);
    EXPECT_TRUE(audio.isEffectPlaying(7));
    audio.stopBackgroundMusic();
    EXPECT_EQ(open.calls, (std::vector<std::string>{"effect now.mp3", "playing? 7", "stop music"}));
}

TEST(DeferredAudioBackendTest, StoppedOrPausedBeforeTheOpenStaysSo) {
    GatedOpen open;
    DeferredAudioBackend audio(open.factory());
    audio.playBackgroundMusic("bg_1.mp3", true);
    audio.playEffect("pop.mp3", false, 1, 0, 1);
    // The two stops drop the tune and the effect asked for so far, while bg_3 comes after them and
    // must survive.
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
    audio.playBackgroundMusic("bg_3.mp3", false);
    audio.pauseAll();
    open.gate.set_value(true);
    audio.waitUntilSettled();
    // The device hears no stop, as nothing had started. The pause comes last so that it also holds
    // the tune just begun.
    EXPECT_EQ(open.calls, (std::vector<std::string>{"music bg_3.mp3", "pause"}));
}

TEST(DeferredAudioBackendTest, NoDeviceIsSilenceAndItsLinesAreLoggedOnTheCallingThread) {
    testsupport::LogRecorder log;
    GatedOpen open;
    {
        DeferredAudioBackend audio(open.factory());
        audio.playBackgroundMusic("bg_1.mp3", true);
        // With false the factory logs its line and returns null, so no scripted backend is ever
        // made and the call list stays empty.
        open.gate.set_value(false);
        audio.waitUntilSettled();
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_EQ(audio.playEffect("pop.mp3", false, 1, 0, 1), 0u);
    }
    EXPECT_TRUE(open.calls.empty());
    // Counted after the audio object's block has closed, so a line repeated as late as its
    // destructor would show up as a second one.
    EXPECT_EQ(log.count("cannot open an audio device: none"), 1);
    EXPECT_EQ(log.count("No sound device: playing silently"), 1);
}

}  // namespace
