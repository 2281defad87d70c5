/*
 * Writes the running scene, with the director's clock and sizes, as one JSON text. dumpScene
 * builds the outer object and hands the scene to dumpNode, which lets a node describe itself and
 * then calls itself for the children.
 */
#include "engine/SceneDump.h"

#include "engine/Director.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

std::string dumpNode(const Node& node) {
    JsonObject o;
    node.describe(o);
    std::string children = "[";
    bool first = true;
    for (const auto& c : node.getChildren()) {
        if (!first) children += ',';
        first = false;
        children += dumpNode(*c);
    }
    children += ']';
    o.addRaw("children", children);
    return o.str();
}

std::string dumpScene(Director& director) {
    JsonObject o;
    Scene* scene = director.getRunningScene();
    // With no scene running, "scene" and "root" are both null, while the time and sizes are still
    // written.
    if (scene)
        o.add("scene", scene->screenClassName());
    else
        o.addNull("scene");
    o.add("t", director.totalTime());
    const Size design = director.getWinSize();
    const Size visible = director.getVisibleSize();
    o.addFloats("design", {design.width, design.height});
    o.addFloats("visible", {visible.width, visible.height});
    if (scene)
        o.addRaw("root", dumpNode(*scene));
    else
        o.addNull("root");
    return o.str();
}

}  // namespace engine
