/*
 * Turns each ad call into a trace record and, where JNI is built in and a VM has been stored, a
 * call of a static Java method. The public methods only pass a Java method name to callActivity,
 * which gets a JNI environment for the current thread and hands it to callStatic for the lookup,
 * the call and the logging of failures. The stored VM pointer is the one state they share, so
 * setJavaVM has to run before any call can reach Java.
 */
#include "bridge/JniHelpers.h"

#include <string>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace gloomberry {
namespace {

#if GLOOMBERRY_HAVE_JNI

constexpr const char* kActivityClass = "org/plinkit/cpp/AppActivity";
// No arguments, void result: this must agree with CallStaticVoidMethod below, which passes none.
constexpr const char* kSignature = "()V";

JavaVM* g_vm = nullptr;

// Drops a pending Java exception so that the next JNI call starts clean.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The pending exception and its causes ("A: why, caused by B: why"), cleared.
std::string takeException(JNIEnv* env) {
    // The local reference outlives ExceptionClear, which must come before the lookups: FindClass
    // may not run with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    env->ExceptionClear();
    std::string out;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID describe =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    jmethodID getCause =
        throwable ? env->GetMethodID(throwable, "getCause", "()Ljava/lang/Throwable;") : nullptr;
    clearException(env);
    // At most four throwables are described, which also bounds a cause chain that loops. A fifth
    // already fetched is released after the loop.
    for (int depth = 0; thrown && describe && getCause && depth < 4; ++depth) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, describe));
        if (clearException(env) || !text) break;
        out += (depth ? ", caused by " : "") + toString(env, text);
        env->DeleteLocalRef(text);
        auto cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, getCause));
        // After a throw the returned value means nothing, so null ends the walk.
        if (clearException(env)) cause = nullptr;
        env->DeleteLocalRef(thrown);
        thrown = cause;
    }
    if (thrown) env->DeleteLocalRef(thrown);
    if (throwable) env->DeleteLocalRef(throwable);
    return out;
}

void callStatic(JNIEnv* env, const char* method) {
    jclass activity = env->FindClass(kActivityClass);
    if (!activity) {
        // A class that is there but whose static initializer threw is not a missing class.
        const std::string why = takeException(env);
        // The whole cause chain is searched, so a NoClassDefFoundError caused by a
        // ClassNotFoundException still counts as not found, as does an exception that gave no
        // text.
        if (why.empty() || why.find("ClassNotFoundException") != std::string::npos)
            engine::log("JniHelpers: class %s not found; %s not called", kActivityClass, method);
        else
            engine::log("JniHelpers: class %s cannot be loaded (%s); %s not called", kActivityClass,
                        why.c_str(), method);
        return;
    }
    jmethodID id = env->GetStaticMethodID(activity, method, kSignature);
    if (!id) {
        clearException(env);
        engine::log("JniHelpers: method %s%s not found on %s", method, kSignature, kActivityClass);
    } else {
        env->CallStaticVoidMethod(activity, id);
        if (clearException(env)) engine::log("JniHelpers: %s threw an exception", method);
    }
    // Native code that runs long without returning to Java would otherwise pile up local
    // references.
    env->DeleteLocalRef(activity);
}

#endif

void callActivity(const char* method) {
    engine::Trace::emit("ad", engine::JsonObject().add("call", method));
#if GLOOMBERRY_HAVE_JNI
    JavaVM* vm = g_vm;
    if (!vm) return;
    JNIEnv* env = nullptr;
    bool attached = false;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            engine::log("JniHelpers: cannot attach this thread; %s not called", method);
            return;
        }
        attached = true;
    } else if (got != JNI_OK) {
        engine::log("JniHelpers: no JNI environment; %s not called", method);
        return;
    }
    callStatic(env, method);
    // Detach only a thread attached here; one that was already attached still needs its
    // environment after this call.
    if (attached) vm->DetachCurrentThread();
#endif
}

}  // namespace

void JniHelpers::showKidozFeed() {
    callActivity("showKidozFeed");
}
void JniHelpers::hideKidozFeed() {
    callActivity("hideKidozFeed");
}
void JniHelpers::bottomKidozFeed() {
    callActivity("bottomKidozFeed");
}
void JniHelpers::expandKidozFeed() {
    callActivity("expandKidozFeed");
}
void JniHelpers::showKidozInterstitial() {
    callActivity("showKidozInterstitial");
}

#if GLOOMBERRY_HAVE_JNI
std::string toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

void JniHelpers::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}
JavaVM* JniHelpers::javaVM() {
    return g_vm;
}
#endif

}  // namespace gloomberry
