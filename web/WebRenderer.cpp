/*
 * Makes the WebGL context and the renderer on it, then listens for the context being lost and
 * restored. The handle and renderer pointer are kept at file level because the browser calls the
 * two handlers later, without arguments of ours.
 */
#include "web/WebRenderer.h"

#include <emscripten/html5.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/gles2/Gles2Renderer.h"

namespace web {
namespace {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
platform::Gles2Renderer* current = nullptr;

EM_BOOL lost(int, const void*, void*) {
    engine::log("WebGL context lost");
    if (current) current->contextLost();
    // Reporting the event as handled cancels the browser's default, without which a lost context
    // is never restored.
    return EM_TRUE;
}

EM_BOOL restored(int, const void*, void*) {
    engine::log("WebGL context restored");
    // The context must be current before any GL object is remade, and the director hears of it
    // only once the renderer has succeeded.
    if (current && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS &&
        current->contextRestored()) {
        if (engine::Director* d = engine::Director::getInstance()) d->texturesLost();
    }
    return EM_TRUE;
}

}  // namespace

std::unique_ptr<platform::Gles2Renderer> makeWebRenderer() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    context = emscripten_webgl_create_context("#canvas", &attrs);
    // Failure comes back as zero or a negative handle.
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return nullptr;
    // The canvas's own framebuffer: the browser shows it when the frame's task ends.
    platform::Gles2Target target;
    // Asked of the browser at each call, so a resized canvas gives its present size.
    target.drawableSize = [] {
        int w = 0, h = 0;
        emscripten_webgl_get_drawing_buffer_size(context, &w, &h);
        return std::make_pair(w, h);
    };
    auto renderer = platform::Gles2Renderer::create(
        target, [](const std::string& line) { engine::log("%s", line.c_str()); });
    if (!renderer) return nullptr;
    current = renderer.get();
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, lost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, restored);
    return renderer;
}

}  // namespace web
