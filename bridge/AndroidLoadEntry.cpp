// The library's load entry on Android: the VM loads the game library, hands
// over itself, and the start hook creates the application object. The engine
// then launches it. Other builds start through their own main().
#if defined(__ANDROID__) && GLOOMBERRY_HAVE_JNI

#include <jni.h>

#include "app/StartHook.h"
#include "bridge/JniHelpers.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    gloomberry::JniHelpers::setJavaVM(vm);
    gloomberry::startHook();
    return JNI_VERSION_1_6;
}

#endif
