// What every test that launches the game shares, with no backend of its own:
// a fresh temporary folder with the store file, the trace captured in memory,
// one process start of the application over a given platform, the clock run
// frame by frame, and readings of the trace. AppFixture launches with no
// backends (logic only); SceneFixture with the real pack and SDL backends.
//
//     class MyFixture : public LaunchFixture {};
//     TEST_F(MyFixture, ...) { launchWith(engine::Platform{}); runFor(1.0); }
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/Trace.h"
#include "host/GameStart.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceQuery.h"

namespace gloomberry::testing {

using testsupport::Field;
using testsupport::Fields;
using testsupport::matches;

class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<testsupport::TempFolder>("test");
        dir_ = folder_->str();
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
        folder_.reset();
    }

    // One process start as every host makes it (host::GameStart): a new
    // director over the store file, a new application, launched (so the
    // splash runs first, as in the app), the stored settings in force.
    void launchWith(const engine::Platform& platform) {
        app_.reset();
        host::StartSettings start;
        start.platform = platform;
        start.assetRoot = engine::FileUtils::get().assetRoot();  // the fixture's, or none
        start.storePath = storePath_;
        host::GameStart::startEngine(start);
        std::string error;
        ASSERT_TRUE(
            host::GameStart::launch([this] { app_ = std::make_unique<GameApplication>(); }, error))
            << error;
    }

    engine::Director& director() { return *engine::Director::getInstance(); }
    engine::Store& store() { return director().store(); }
    GameApplication& app() { return *app_; }

    // --- the clock ------------------------------------------------------------
    void frame() { director().mainLoop(1.0 / 60); }
    // Whole 1/60 s frames until the clock has advanced by seconds.
    // Stops early when the app has ended (its clock no longer moves).
    void runFor(double seconds) {
        const double until = director().totalTime() + seconds - 1e-9;
        while (director().totalTime() < until && !director().isEnded()) frame();
    }

    // --- the trace -------------------------------------------------------------
    std::vector<std::string> traceOf(const std::string& kind) const {
        std::vector<std::string> out;
        const std::string tag = "\"kind\":\"" + kind + "\"";
        for (const auto& line : trace_)
            if (line.find(tag) != std::string::npos) out.push_back(line);
        return out;
    }
    int count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(trace_.begin(), trace_.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // Index of the first trace line containing text at or after from, or -1.
    int indexOf(const std::string& text, int from = 0) const {
        for (int i = std::max(0, from); i < static_cast<int>(trace_.size()); ++i)
            if (trace_[i].find(text) != std::string::npos) return i;
        return -1;
    }
    // The "t" of the first trace line containing text, or -1.
    double timeOf(const std::string& text) const {
        const int i = indexOf(text);
        return i < 0 ? -1 : std::atof(trace_[i].c_str() + 5);
    }
    // The same by parsed fields (tests/support/TraceQuery.h).
    int count(const Fields& fields) const { return testsupport::countMatching(trace_, fields); }
    int indexOf(const Fields& fields, int from = 0) const {
        return testsupport::indexMatching(trace_, fields, from);
    }
    double timeOf(const Fields& fields) const {
        const int i = indexOf(fields);
        return i < 0 ? -1 : std::atof(trace_[static_cast<size_t>(i)].c_str() + 5);
    }
    void clearTrace() { trace_.clear(); }

    std::unique_ptr<testsupport::TempFolder> folder_;
    std::string dir_;
    std::string storePath_;
    std::vector<std::string> trace_;
    std::unique_ptr<GameApplication> app_;
};

}  // namespace gloomberry::testing
