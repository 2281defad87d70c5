// The GL context an Android activity's GL view would make current on its
// render thread, made here by EGL on a pbuffer of the frame's size (Mesa's
// llvmpipe where there is no GPU), through the test's native helper.
final class GlTestContext {
    private GlTestContext() {}

    // Makes a new GL ES 2 context with a width x height pbuffer current on this thread,
    // destroying the one made before (a view that made its surface and context anew).
    static native boolean makeCurrent(int width, int height);

    // Pixels of the current framebuffer (the pbuffer) that are not black.
    static native int litPixels();
}
