// The native side of GlTestContext.java: an EGL pbuffer context made current
// on the calling thread, and the lit pixels of what was drawn into it.
#include <GLES2/gl2.h>
#include <jni.h>

#include <memory>
#include <vector>

#include "platform/gles2/EglHeadlessContext.h"

namespace {

std::unique_ptr<platform::EglHeadlessContext> g_context;
int g_width = 0;
int g_height = 0;

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_GlTestContext_makeCurrent(JNIEnv*, jclass, jint width,
                                                          jint height) {
    g_context.reset();
    g_context = platform::EglHeadlessContext::create({}, width, height);
    g_width = width;
    g_height = height;
    if (!g_context) return JNI_FALSE;
    // A new surface starts black here, so that what is read back later was drawn into it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_GlTestContext_litPixels(JNIEnv*, jclass) {
    if (!g_context) return -1;
    std::vector<unsigned char> rgba(static_cast<size_t>(g_width) * g_height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, g_width, g_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return lit;
}

}  // extern "C"
