// A director with no backends, a store in a fresh temporary file and the
// trace captured in memory: enough to launch the game and step its clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Analytics.h"
#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace gloomberry::testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/gloomberry_app_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dir_ = dir;
        storePath_ = dir_ + "/store";
        engine::Log::setEchoToStderr(false);
        engine::Trace::setSink([this](const std::string& line) { trace_.push_back(line); });
        Analytics::setSink(nullptr);
        engine::FileUtils::get().setSearchPaths({});
    }

    void TearDown() override {
        app_.reset();
        engine::Director::shutdown();
        engine::Trace::setSink(nullptr);
        engine::FileUtils::get().setSearchPaths({});
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // One process start: a new director over the store file, a new application, launch.
    void launch(engine::Size frame = {1280, 720}) {
        app_.reset();
        engine::Platform platform;
        platform.frameSize = frame;
        engine::Director::init(platform);
        engine::Director::getInstance()->store().open(storePath_);
        app_ = std::make_unique<GameApplication>();
        app_->initGLContextAttrs();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
    }

    // Writes a store file holding these values, as an earlier run would have.
    void writeStore(const std::map<std::string, int>& values) {
        FILE* f = std::fopen(storePath_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        const std::string text = engine::Store::serialize(values);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    // The values the store file holds now (what the next process would read).
    std::map<std::string, int> storedOnDisk() const {
        engine::Store reread;
        reread.open(storePath_);
        return reread.values();
    }

    engine::Director& director() { return *engine::Director::getInstance(); }
    engine::Store& store() { return director().store(); }

    // Runs whole 1/60 s frames until the clock reaches seconds.
    void runFor(double seconds) {
        const double until = director().totalTime() + seconds - 1e-9;
        while (director().totalTime() < until) director().mainLoop(1.0 / 60);
    }

    bool showsMainMenu() {
        engine::Scene* scene = director().getRunningScene();
        return scene && scene->screenClassName() == "MainMenuScene";
    }

    std::vector<std::string> traceOf(const std::string& kind) const {
        std::vector<std::string> out;
        const std::string tag = "\"kind\":\"" + kind + "\"";
        for (const auto& line : trace_)
            if (line.find(tag) != std::string::npos) out.push_back(line);
        return out;
    }

    // Index of the first trace line containing text, or -1.
    int indexOf(const std::string& text) const {
        auto it = std::find_if(trace_.begin(), trace_.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
        return it == trace_.end() ? -1 : static_cast<int>(it - trace_.begin());
    }

    std::string dir_;
    std::string storePath_;
    std::vector<std::string> trace_;
    std::unique_ptr<GameApplication> app_;
};

}  // namespace gloomberry::testing
