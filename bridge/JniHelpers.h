// The game's only way to reach the Android activity: fire-and-forget calls of
// the activity's static ad methods ("org/plinkit/cpp/AppActivity", signature
// "()V"). Every call is traced as an "ad" record. With a Java VM set, each call
// looks the class and the method up again and calls it on the calling thread;
// a missing class or method, or an exception from the activity, is cleared and
// logged in one line, and the call returns as if it had been made. Without a
// VM (the desktop runner) the trace record is all that happens.
//
//     JniHelpers::showKidozFeed();
//     if (completed == 3) JniHelpers::showKidozInterstitial();
#pragma once

#if GLOOMBERRY_HAVE_JNI
#include <jni.h>

#include <string>
#endif

namespace gloomberry {

class JniHelpers {
public:
    static void showKidozFeed();
    static void hideKidozFeed();
    static void bottomKidozFeed();
    static void expandKidozFeed();
    static void showKidozInterstitial();

#if GLOOMBERRY_HAVE_JNI
    // The VM to call into (the library's load entry sets it on Android); nullptr: none.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
#endif
};

#if GLOOMBERRY_HAVE_JNI
// The characters of a Java string (JNI's modified UTF-8); empty for null, or when the VM
// cannot give them.
std::string toString(JNIEnv* env, jstring s);
#endif

}  // namespace gloomberry
