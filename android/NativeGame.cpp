// The game as a JNI library: the load entry runs the start hook, and the
// static native methods of org.plinkit.cpp.GameLibrary drive it. They start
// the game through the same session as the desktop runner (desktop/Session),
// here on its headless backends: the offscreen renderer and silent sound.
// All calls come from one thread; the library starts none of its own.
#include <jni.h>

#include <memory>
#include <string>

#include "app/StartHook.h"
#include "bridge/JniHelpers.h"
#include "desktop/Options.h"
#include "desktop/Session.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Lives as long as the process, like the application object.
desktop::Session* g_session = nullptr;

enum TouchPhase { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };

std::string toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

engine::Director* launchedDirector() {
    return g_session ? engine::Director::getInstance() : nullptr;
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
    if (!desktop::frameSizeAllowed(width, height)) {
        engine::log("GameLibrary: a frame of %d x %d pixels cannot be launched (%s)", width, height,
                    desktop::kFrameLimitText);
        return JNI_FALSE;
    }
    if (engine::Director* d = launchedDirector(); d && !d->isEnded()) {
        // The surface was made again (a rotation, a return from the background): same game, new
        // frame.
        if (d->hasView())
            d->view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        return JNI_TRUE;
    }
    if (g_session) {
        // The game ended (the back key on the main menu) and Android kept the process for a new
        // activity: a new game, from the splash, as a new process would start it. The stored
        // settings are in the store's file; the application object starts afresh.
        delete g_session;
        g_session = nullptr;
        delete engine::Application::getInstance();
        gloomberry::startHook();
    }
    desktop::SessionSettings settings;
    settings.frameWidth = width;
    settings.frameHeight = height;
    settings.headless = true;
    settings.assetsDir = toString(env, assetRoot);
    settings.storePath = toString(env, storePath);
    std::string error;
    std::unique_ptr<desktop::Session> session = desktop::Session::open(settings, error);
    // The load entry ran the start hook already; launching needs only the application it made.
    if (!session || !session->launch({}, error)) {
        engine::log("GameLibrary: cannot launch: %s", error.c_str());
        return JNI_FALSE;
    }
    g_session = session.release();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_plinkit_cpp_GameLibrary_nativeFrame(JNIEnv*, jclass,
                                                                        jfloat deltaSeconds) {
    engine::Director* d = launchedDirector();
    if (!d || d->isEnded()) return JNI_FALSE;
    d->mainLoop(deltaSeconds > 0 ? deltaSeconds : 0.0);
    if (d->isAnimating()) d->drawFrame();
    return d->isEnded() ? JNI_FALSE : JNI_TRUE;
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
    if (launchedDirector()) engine::Application::getInstance()->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_plinkit_cpp_GameLibrary_nativeForeground(JNIEnv*, jclass) {
    if (launchedDirector()) engine::Application::getInstance()->applicationWillEnterForeground();
}

JNIEXPORT jstring JNICALL Java_org_plinkit_cpp_GameLibrary_nativeRunningScene(JNIEnv* env, jclass) {
    engine::Director* d = launchedDirector();
    engine::Scene* s = d ? d->getRunningScene() : nullptr;
    return env->NewStringUTF(s ? s->screenClassName().c_str() : "");
}

}  // extern "C"
