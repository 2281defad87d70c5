// The scene-graph dump: the running scene as one JSON object, each node with
// its class, name, asset, geometry and state, children nested in drawing order.
//
//     std::string json = dumpScene(*director);
#pragma once

#include <string>

namespace engine {

class Director;
class Node;

std::string dumpNode(const Node& node);
// {"scene":CLASS,"t":...,"design":[w,h],"visible":[w,h],"root":{...}}
std::string dumpScene(Director& director);

}  // namespace engine
