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

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/Trace.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "tests/support/LaunchFixture.h"

namespace gloomberry::testing {

class AppFixture : public LaunchFixture {
protected:
    // One process start with no backends: the game's logic only.
    void launch(engine::Size frame = {1280, 720}) {
        engine::Platform platform;
        platform.frameSize = frame;
        launchWith(platform);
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

    bool showsMainMenu() {
        engine::Scene* scene = director().getRunningScene();
        return scene && scene->screenClassName() == "MainMenuScene";
    }
};

}  // namespace gloomberry::testing
