// The game as a JNI library: the load entry runs the start hook, and the
// static native methods of org.plinkit.cpp.GameLibrary drive it. They start
// the game through the same session as the desktop runner (host/Session),
// here without a window or a sound device: silent sound, and the GL ES 2
// renderer drawing into the GL context current on the calling thread (the
// activity's GL view), whose framebuffer the activity shows. All calls come
// from that one thread; the library starts none of its own.
//
// The activity's view may make its context anew (after a pause): a frame that
// finds another context current, or one without the renderer's objects, makes
// them again in it, and every texture again from its source.
//
// Drawing only what changed: every frame the view asks for is advanced and
// drawn whole (the view swaps after each one, and the back buffer is undefined
// after a swap), and after it nativeNextFrameIn tells the view when the next
// one is needed, so that a view in render-when-dirty mode asks for none while
// the screen is still (FramePacer.java).
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/StartHook.h"
#include "bridge/JniHelpers.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "host/FrameLimits.h"
#include "host/FrameStep.h"
#include "host/Session.h"

namespace {

// Lives as long as the process, like the application object.
host::Session* g_session = nullptr;

enum TouchPhase { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };

// The context the renderer's objects were made in.
EGLContext g_context = EGL_NO_CONTEXT;

// The wait the view was last told it may take before the next frame (nativeNextFrameIn): a
// frame that comes that much later is no stall, and advances the game by all of it.
double g_toldWait = 0;

// The activity's locales, most wanted first (nativeSetLocales), handed to every launched game.
std::vector<std::string> g_locales;

engine::Director* launchedDirector() {
    return g_session ? engine::Director::getInstance() : nullptr;
}

// Whether the GL context current on this thread can draw a frame of width x height pixels:
// the largest viewport it takes (a phone's GPU may take less than the fixed limits). A context
// that does not answer is held to the fixed limits alone.
bool frameFitsContext(int width, int height) {
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    if (dims[0] <= 0 || dims[1] <= 0 || (width <= dims[0] && height <= dims[1])) return true;
    engine::log(
        "GameLibrary: a frame of %d x %d pixels cannot be launched (this GL context draws "
        "at most %d x %d)",
        width, height, dims[0], dims[1]);
    return false;
}

// Whether a frame can be drawn: a context is current, and holds the renderer's objects (made
// again in it, with the textures, when it is a new one).
bool followContext() {
    platform::Gles2Renderer* gles2 = g_session ? g_session->gles2() : nullptr;
    const EGLContext current = eglGetCurrentContext();
    if (!gles2 || current == EGL_NO_CONTEXT) return false;
    if (current == g_context && gles2->objectsAreCurrent()) return true;
    engine::log("GameLibrary: a new GL context; the renderer and the textures are made again");
    gles2->contextLost();
    if (!gles2->contextRestored()) return false;
    g_context = current;
    engine::Director::getInstance()->texturesLost();
    return true;
}

// GL errors already raised in the current context, cleared: the renderer's set-up reads the
// error flag to see whether its own calls worked, so it must start clean.
void clearGlErrors(const char* when) {
    GLenum first = GL_NO_ERROR;
    // A lost context answers GL_CONTEXT_LOST for ever on some drivers: a few reads are enough.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
    }
    if (first != GL_NO_ERROR)
        engine::log("GameLibrary: GL error %u was pending %s; cleared", first, when);
}

// Ends the session that the back key ended. Its renderer's objects live in the context they
// were made in: in another one (the new activity's view made its own, and the old one is
// gone) their names mean nothing, and deleting them would raise GL errors there (a program
// name that is no program is GL_INVALID_VALUE), so the renderer only forgets them.
void endSession() {
    if (platform::Gles2Renderer* gles2 = g_session->gles2();
        gles2 && (eglGetCurrentContext() != g_context || !gles2->objectsAreCurrent()))
        gles2->contextLost();
    delete g_session;
    g_session = nullptr;
    g_context = EGL_NO_CONTEXT;
    clearGlErrors("after the last game ended");
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    gloomberry::JniHelpers::setJavaVM(vm);
    gloomberry::startHook();
    return JNI_VERSION_1_6;
}

JNIEXPORT jboolean JNICALL Java_org_plinkit_cpp_GameLibrary_nativeLaunch(JNIEnv* env, jclass,
                                                                         jint width, jint height,
                                                                         jstring assetRoot,
                                                                         jstring storePath) {
    // A null path would fall back to the desktop's default places (the store in the home
    // folder), which an app on a phone neither has nor may write.
    if (!assetRoot || !storePath) {
        engine::log("GameLibrary: nativeLaunch needs an asset root and a store path (%s is null)",
                    !assetRoot ? "assetRoot" : "storePath");
        return JNI_FALSE;
    }
    if (!host::frameSizeAllowed(width, height)) {
        engine::log("GameLibrary: a frame of %d x %d pixels cannot be launched (%s)", width, height,
                    host::kFrameLimitText);
        return JNI_FALSE;
    }
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        engine::log(
            "GameLibrary: no GL context is current on this thread; the game draws into "
            "the one the activity's GL view makes");
        return JNI_FALSE;
    }
    if (!frameFitsContext(width, height)) return JNI_FALSE;
    // The first frame on the new surface follows no wait the view was told.
    g_toldWait = 0;
    if (engine::Director* d = launchedDirector(); d && !d->isEnded()) {
        // The surface was made again (a rotation, a return from the background): same game, new
        // frame.
        g_session->gles2()->resize(width, height);
        if (d->hasView())
            d->view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        followContext();
        d->setNeedsRedraw();
        return JNI_TRUE;
    }
    if (g_session) {
        // The game ended (the back key on the main menu) and Android kept the process for a new
        // activity: a new game, from the splash, as a new process would start it. The stored
        // settings are in the store's file; the application object starts afresh.
        endSession();
        delete engine::Application::getInstance();
        gloomberry::startHook();
    }
    host::SessionSettings settings;
    settings.frameWidth = width;
    settings.frameHeight = height;
    settings.headless = true;
    settings.renderer = host::RendererChoice::Gles2;
    settings.callerContext = true;
    settings.canGoFullScreen = false;  // the activity is full screen already
    settings.assetsDir = gloomberry::toString(env, assetRoot);
    settings.storePath = gloomberry::toString(env, storePath);
    std::string error;
    std::unique_ptr<host::Session> session = host::Session::open(settings, error);
    // Known before the first screen is built: the splash is drawn in the activity's language.
    if (session) session->director().setSystemLocales(g_locales);
    // The load entry ran the start hook already; launching needs only the application it made.
    if (!session || !session->launch({}, error)) {
        engine::log("GameLibrary: cannot launch: %s", error.c_str());
        return JNI_FALSE;
    }
    g_session = session.release();
    g_context = eglGetCurrentContext();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_plinkit_cpp_GameLibrary_nativeFrame(JNIEnv*, jclass,
                                                                        jfloat deltaSeconds) {
    engine::Director* d = launchedDirector();
    if (!d || d->isEnded()) return JNI_FALSE;
    // A held-up render thread must not make the game jump ahead (nor an infinite or NaN step
    // break it); a wait the view was told it may take is no stall.
    d->mainLoop(host::frameStep(deltaSeconds, g_toldWait));
    g_toldWait = 0;
    // Drawn whole even when it looks like the last one: the view asked for it and swaps after.
    if (d->isAnimating() && followContext()) d->drawFrame();
    return d->isEnded() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT jfloat JNICALL Java_org_plinkit_cpp_GameLibrary_nativeNextFrameIn(JNIEnv*, jclass) {
    engine::Director* d = launchedDirector();
    const double wait = d ? d->nextWakeIn() : std::numeric_limits<double>::infinity();
    g_toldWait = std::clamp(wait, 0.0, host::kMaxIdleWait);
    // Infinite: only input (or a return to the foreground) changes what is shown.
    return std::isinf(wait) ? std::numeric_limits<jfloat>::infinity()
                            : static_cast<jfloat>(g_toldWait);
}

JNIEXPORT void JNICALL Java_org_plinkit_cpp_GameLibrary_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                    jfloat x, jfloat y) {
    engine::Director* d = launchedDirector();
    if (!d) return;
    const engine::Vec2 p{x, y};
    switch (phase) {
        case kDown:
            d->touchBegan(p);
            break;
        case kMove:
            d->touchMoved(p);
            break;
        case kUp:
            d->touchEnded(p);
            break;
        case kCancel:
            d->touchCancelled(p);
            break;
        default:
            engine::log("GameLibrary: unknown touch phase %d", phase);
            break;
    }
}

JNIEXPORT void JNICALL Java_org_plinkit_cpp_GameLibrary_nativeKey(JNIEnv*, jclass, jint keyCode,
                                                                  jboolean down) {
    engine::Director* d = launchedDirector();
    if (!d) return;
    if (down)
        d->keyDown(keyCode);
    else
        d->keyUp(keyCode);
}

JNIEXPORT void JNICALL Java_org_plinkit_cpp_GameLibrary_nativeBackground(JNIEnv*, jclass) {
    g_toldWait = 0;
    if (launchedDirector()) engine::Application::getInstance()->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_plinkit_cpp_GameLibrary_nativeForeground(JNIEnv*, jclass) {
    // The time in the background is not played.
    g_toldWait = 0;
    if (launchedDirector()) engine::Application::getInstance()->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_org_plinkit_cpp_GameLibrary_nativeSetLocales(JNIEnv* env, jclass,
                                                                         jstring tags) {
    const std::string list = tags ? gloomberry::toString(env, tags) : "";
    g_locales.clear();
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (end > start) g_locales.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // The next screen built speaks the new first language (unless a grown-up chose one).
    if (engine::Director* d = launchedDirector()) d->setSystemLocales(g_locales);
}

JNIEXPORT jstring JNICALL Java_org_plinkit_cpp_GameLibrary_nativeRunningScene(JNIEnv* env, jclass) {
    engine::Director* d = launchedDirector();
    engine::Scene* s = d ? d->getRunningScene() : nullptr;
    return env->NewStringUTF(s ? s->screenClassName().c_str() : "");
}

}  // extern "C"
