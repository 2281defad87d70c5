// One Java VM per test process (a process can make only one), started on the
// class path the build compiled the test activity into, and handed to the bridge.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "bridge/JniHelpers.h"

namespace gloomberry::testing {

// The bridge's five calls into the activity, by the Java method each reaches.
struct ActivityCall {
    const char* method;
    void (*call)();
};
inline constexpr ActivityCall kActivityCalls[] = {
    {"showKidozFeed", &JniHelpers::showKidozFeed},
    {"hideKidozFeed", &JniHelpers::hideKidozFeed},
    {"bottomKidozFeed", &JniHelpers::bottomKidozFeed},
    {"expandKidozFeed", &JniHelpers::expandKidozFeed},
    {"showKidozInterstitial", &JniHelpers::showKidozInterstitial},
};

inline JNIEnv* testJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + GLOOMBERRY_TEST_CLASS_PATH;
        std::string reduceSignals = "-Xrs";
        std::string checkJni = "-Xcheck:jni";
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = reduceSignals.data();
        options[2].optionString = checkJni.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
#if GLOOMBERRY_TEST_JVM_CHECK_JNI
        args.nOptions = 3;  // the VM checks every JNI call and warns on misuse
#else
        args.nOptions = 2;
#endif
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return made;
        JniHelpers::setJavaVM(made);
        return made;
    }();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return nullptr;
    return env;
}

// The test activity's count of calls of method ("<method>Calls"), or -1.
inline int activityCalls(const char* method) {
    JNIEnv* env = testJvm();
    jclass activity = env->FindClass("org/plinkit/cpp/AppActivity");
    if (!activity) {
        env->ExceptionClear();
        return -1;
    }
    const std::string field = std::string(method) + "Calls";
    jfieldID id = env->GetStaticFieldID(activity, field.c_str(), "I");
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(activity);
        return -1;
    }
    const int n = env->GetStaticIntField(activity, id);
    env->DeleteLocalRef(activity);
    return n;
}

}  // namespace gloomberry::testing
