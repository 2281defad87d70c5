#include "web/WebRenderer.h"

namespace web {

std::unique_ptr<engine::Renderer> makeWebRenderer(int, int) {
    return nullptr;
}

}  // namespace web
