// An OpenGL ES 2.0 context without a window, through EGL: Mesa's surfaceless
// platform where it is offered, else the default display with a 1x1 pbuffer
// surface. On a machine without a GPU Mesa draws with llvmpipe. The context
// is made current on the calling thread; Gles2Renderer draws into its own
// framebuffer object on it.
//
//     auto context = platform::EglHeadlessContext::create(log);
//     auto renderer = platform::Gles2Renderer::create({.offscreen = true, .width = 1280,
//                                                      .height = 720}, log);
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

#include "platform/sdl/LogFunction.h"

namespace platform {

class EglHeadlessContext {
public:
    // nullptr (after one log line) when no GL ES 2 context can be made.
    static std::unique_ptr<EglHeadlessContext> create(LogFunction log = {});
    ~EglHeadlessContext();
    EglHeadlessContext(const EglHeadlessContext&) = delete;
    EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

    bool makeCurrent();
    // Destroys the context and makes a new one on the same display, current: what an
    // Android pause or a browser's dropped context does to the GL objects (for tests).
    bool recreate();
    // "surfaceless" or "pbuffer".
    const std::string& kind() const { return kind_; }
    // GL_RENDERER of the current context ("llvmpipe (LLVM ...)").
    std::string rendererName() const;

private:
    EglHeadlessContext() = default;
    bool makeContext();
    void destroyContext();

    LogFunction log_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    std::string kind_;
};

}  // namespace platform
