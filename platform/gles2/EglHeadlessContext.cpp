/*
 * Sets up an OpenGL ES 2 context that needs no window. A display is chosen first, Mesa's
 * surfaceless platform before the default one, then a configuration, then the context, which is
 * made current on the calling thread. The kind of display that was found decides which
 * configurations are asked for and whether a small pbuffer surface is made. The context can later
 * be thrown away and built again on the same display and configuration.
 */
#include "platform/gles2/EglHeadlessContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace platform {

namespace {

// Looks for name as a whole word in a space-separated list. A plain strstr would also find
// EGL_KHR_image inside EGL_KHR_image_base, hence the checks on both sides of the match. A null
// list, which EGL returns when it has no client extensions to report, counts as not found.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(LogFunction log) {
    // Owned from the start, so every early return below runs the destructor, which releases
    // whatever has been made by then.
    std::unique_ptr<EglHeadlessContext> c(new EglHeadlessContext());
    c->log_ = std::move(log);
    // Mesa's surfaceless platform needs no display server and no surface at all.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // The display is stored only once it is initialised, so a failure at any step here
            // leaves display_ unset and the default display is tried next.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                c->display_ = d;
                c->kind_ = "surfaceless";
            }
        }
    }
    if (c->display_ == EGL_NO_DISPLAY) {
        EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            c->display_ = d;
            c->kind_ = "pbuffer";
        }
    }
    if (c->display_ == EGL_NO_DISPLAY) {
        if (c->log_) c->log_("EglHeadlessContext: no EGL display can be initialised");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        if (c->log_) c->log_("EglHeadlessContext: EGL offers no OpenGL ES");
        return nullptr;
    }
    // The zero has to be stated: left out, EGL_SURFACE_TYPE defaults to the window bit, which
    // would rule out configurations without window support.
    const EGLint surfaceBit = c->kind_ == "pbuffer" ? EGL_PBUFFER_BIT : 0;
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 surfaceBit,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is checked as well. The
    // colour sizes are minimums, not exact values.
    if (!eglChooseConfig(c->display_, attributes, &c->config_, 1, &count) || count < 1) {
        if (c->log_) c->log_("EglHeadlessContext: no RGBA8 GL ES 2 configuration");
        return nullptr;
    }
    if (!c->makeContext()) return nullptr;
    return c;
}

bool EglHeadlessContext::makeContext() {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        if (log_) log_("EglHeadlessContext: cannot create a GL ES 2 context");
        return false;
    }
    // A surfaceless display skips this and leaves surface_ at EGL_NO_SURFACE, which makeCurrent
    // then passes on. On the other path a surface of 1 by 1 is enough to make the context current.
    if (kind_ == "pbuffer") {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config_, pbufferAttributes);
        if (surface_ == EGL_NO_SURFACE) {
            if (log_) log_("EglHeadlessContext: cannot create a pbuffer surface");
            return false;
        }
    }
    return makeCurrent();
}

bool EglHeadlessContext::makeCurrent() {
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        if (log_) log_("EglHeadlessContext: cannot make the context current");
        return false;
    }
    return true;
}

void EglHeadlessContext::destroyContext() {
    if (display_ == EGL_NO_DISPLAY) return;
    // Released first, because EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    // Resetting the handles allows a second call, as when the destructor runs after a failed
    // recreate, and gives makeContext a clean start.
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
}

bool EglHeadlessContext::recreate() {
    // Textures, programs and buffers of the old context are lost, as the new one shares nothing
    // with it, so the caller must create them again. If this returns false, there is no old
    // context to fall back on.
    destroyContext();
    return makeContext();
}

std::string EglHeadlessContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no context is current; the result is then an empty string.
    return name ? name : "";
}

EglHeadlessContext::~EglHeadlessContext() {
    destroyContext();
    // The display is shared by the process (eglTerminate would end every context on it).
}

}  // namespace platform
