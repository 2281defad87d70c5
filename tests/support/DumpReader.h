// Reads the runner's scene-graph dump (docs/runner.md) back into a tree, the
// way an outside driver sees the game: class, name, tag, text, whether it is
// shown and enabled, its picture, and its box on screen.
//
//     std::optional<Dump> d = readDump(engine::dumpScene(*director));
//     for (const DumpNode* n : d->shown()) if (n->name == "play") ...
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct DumpNode {
    std::string cls;
    std::string name;  // empty when null
    std::optional<int> tag;
    std::optional<std::string> text;
    std::optional<std::string> texture;  // the asset name of a sprite or button
    std::optional<bool> enabled;
    bool visible = true;               // the node's own flag
    bool shown = true;                 // it and all its ancestors visible
    float x = 0, y = 0, w = 0, h = 0;  // world box
    const DumpNode* parent = nullptr;
    std::vector<DumpNode> children;

    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
};

struct Dump {
    std::string scene;
    double t = 0;
    float visibleWidth = 0, visibleHeight = 0;
    // On the heap so that the children's parent pointers survive moving the dump.
    std::unique_ptr<DumpNode> root;

    // Every shown node, in drawing order.
    std::vector<const DumpNode*> shown() const;
    // The first node of that name in drawing order, shown or not; nullptr when there is none.
    const DumpNode* find(std::string_view name) const;
};

// std::nullopt when the text is not a dump.
std::optional<Dump> readDump(std::string_view json);

// The parent lock's question, three digit words such as "four, one, nine"
// (any case and spacing) in any language of the pack ("quatre, un, neuf",
// "чотири, один, девʼять"), as digits; false when the text is no such question.
bool readLockQuestion(const std::string& text, int digits[3]);

}  // namespace testsupport
