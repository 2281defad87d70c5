// The layering rules hold over the whole tree, and the checks do catch a
// wrong include (a small tree with one of each fault).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/structure/IncludeRules.h"
#include "tests/support/TempFolder.h"

namespace {
// Joining the lines into one string lets a failed comparison print the whole list. Each line ends
// in a newline, the last one too, and an empty list gives the empty string that the tests of the
// real tree expect.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(IncludeRuleTest, TheTreeKeepsItsLayers) {
    EXPECT_EQ(joined(structure::includeViolations(GLOOMBERRY_SOURCE_DIR)), "");
}

TEST(IncludeRuleTest, NoFileIncludesItsOwnSubclasses) {
    EXPECT_EQ(joined(structure::subclassIncludes(GLOOMBERRY_SOURCE_DIR)), "");
}

// The files a sample includes mostly do not exist in this tree. That is enough, because the check
// reads only the text of the include lines and never opens their targets.
TEST(IncludeRuleTest, WrongIncludesAreReported) {
    testsupport::TempFolder tree("include_rule");
    tree.write("engine/Node.h", "#include \"engine/Geometry.h\"\n#include \"kit/SceneKit.h\"\n");
    tree.write("platform/sdl/Renderer.cpp", "#include <SDL.h>\n#include \"games/GameFrame.h\"\n");
    // Two wrong includes in one file must give two reports; the check may not stop at the first.
    tree.write("games/Game01Scene.cpp",
               "#include \"kit/SceneKit.h\"\n#include \"menus/SelectionScene.h\"\n"
               "#include \"desktop/Host.h\"\n");
    tree.write("menus/SelectionScene.cpp", "#include \"games/Game01Scene.h\"\n");
    tree.write("kit/SceneKit.cpp",
               "#include \"kit/SceneKit.h\"\n#include \"menus/MainMenuScene.h\"\n");
    // The counter-example: app may include both menus and games, so this file must not appear in
    // the expected list.
    tree.write("app/Screens.cpp",
               "#include \"menus/MainMenuScene.h\"\n#include \"games/Game01Scene.h\"\n");
    tree.write("android/NativeGame.cpp",
               "#include \"host/Session.h\"\n#include \"desktop/Options.h\"\n");
    tree.write("web/WebHost.cpp", "#include \"host/GameStart.h\"\n#include \"android/Jni.h\"\n");
    tree.write("bench/BenchGame.cpp", "#include \"host/Session.h\"\n#include \"desktop/Host.h\"\n");
    tree.write("host/GameStart.cpp",
               "#include \"engine/Director.h\"\n#include \"app/StartHook.h\"\n");
    // Exempt or without sources: no report.
    tree.write("tests/games/AnyTest.cpp", "#include \"desktop/Host.h\"\n");
    tree.write("build/default/generated/Icon.cpp", "#include \"desktop/Host.h\"\n");
    // There is no rule for docs, yet it goes unreported because it holds no .h or .cpp file.
    tree.write("docs/notes.md", "#include \"desktop/Host.h\"\n");
    // A new folder of C++ files is reported until it has a rule, even with nothing it includes.
    tree.write("scratch/deep/Probe.cpp", "int main() {}\n");
    // The folder without a rule comes first, then the files sorted by path, whatever order they
    // were written in above.
    EXPECT_EQ(joined(structure::includeViolations(tree.path())),
              "scratch/: holds C++ files but has no include rule\n"
              "android/NativeGame.cpp:2: includes \"desktop/Options.h\"\n"
              "bench/BenchGame.cpp:2: includes \"desktop/Host.h\"\n"
              "engine/Node.h:2: includes \"kit/SceneKit.h\"\n"
              "games/Game01Scene.cpp:2: includes \"menus/SelectionScene.h\"\n"
              "games/Game01Scene.cpp:3: includes \"desktop/Host.h\"\n"
              "host/GameStart.cpp:2: includes \"app/StartHook.h\"\n"
              "kit/SceneKit.cpp:2: includes \"menus/MainMenuScene.h\"\n"
              "menus/SelectionScene.cpp:1: includes \"games/Game01Scene.h\"\n"
              "platform/sdl/Renderer.cpp:2: includes \"games/GameFrame.h\"\n"
              "web/WebHost.cpp:2: includes \"android/Jni.h\"\n");
}

// The chain has three links: Game03Scene derives from PopUpGame, which derives from GameFrame.
// GameFrame.cpp includes the grandchild's header, so the report depends on following bases through
// PopUpGame. The includes that go from a subclass to its base are allowed and must stay silent.
TEST(IncludeRuleTest, ABaseIncludingItsSubclassIsReported) {
    testsupport::TempFolder tree("subclass_rule");
    tree.write("games/GameFrame.h", "class GameFrame : public engine::Layer {\n};\n");
    tree.write("games/PopUpGame.h",
               "#include \"games/GameFrame.h\"\nclass PopUpGame : public GameFrame {\n};\n");
    // The word final between the name and the colon must not hide the class from the pattern that
    // finds declarations.
    tree.write("games/Game03Scene.h", "class Game03Scene final : public PopUpGame {\n};\n");
    tree.write("games/GameFrame.cpp",
               "#include \"games/GameFrame.h\"\n#include \"games/Game03Scene.h\"\n");
    tree.write("games/Game03Scene.cpp",
               "#include \"games/Game03Scene.h\"\n#include \"games/GameFrame.h\"\n");
    EXPECT_EQ(joined(structure::subclassIncludes(tree.path())),
              "games/GameFrame.cpp includes \"games/Game03Scene.h\", which declares its subclass "
              "Game03Scene\n");
}

}  // namespace
