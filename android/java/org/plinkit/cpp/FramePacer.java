// Paces the frames of a GL view that renders only when asked
// (GLSurfaceView.RENDERMODE_WHEN_DIRTY): a still screen costs no frames. Each
// frame the view draws is advanced and drawn whole by the library; after it,
// the pacer asks for the next one at once while something moves, after a
// delay when a scheduled step is due, or not at all until input arrives.
//
//     FramePacer pacer = new FramePacer(new FramePacer.Requests() {
//         public void renderNow() { view.requestRender(); }
//         public void renderAfter(long ms) {
//             handler.removeCallbacks(render);
//             handler.postDelayed(render, ms);   // render = view::requestRender
//         }
//         public void cancelDelayed() { handler.removeCallbacks(render); }
//     });
//     // Renderer.onDrawFrame, on the render thread:
//     if (!pacer.drawFrame(System.nanoTime())) activity.finish();
//     // A touch or key, from the UI thread:
//     view.queueEvent(() -> GameLibrary.nativeTouch(phase, x, y));
//     pacer.wake();
//     // onResume, after view.onResume() and queuing nativeForeground:
//     pacer.resumed();
package org.plinkit.cpp;

public final class FramePacer {
    // How the pacer asks the view for frames. renderNow may be called from any
    // thread; the other two from the render thread.
    public interface Requests {
        // A frame as soon as the view can draw one (GLSurfaceView.requestRender).
        void renderNow();
        // One frame after delayMillis, replacing a delayed request not yet served.
        void renderAfter(long delayMillis);
        // Drops a delayed request not yet served.
        void cancelDelayed();
    }

    // What the last frame asked for.
    public static final int NEXT_NOW = 0;
    public static final int NEXT_AFTER_DELAY = 1;
    public static final int NEXT_ON_INPUT = 2;
    public static final int ENDED = 3;

    private final Requests requests;
    private long lastFrameNanos = 0;
    private boolean started = false;
    private int next = NEXT_NOW;
    private long delayMillis = 0;

    public FramePacer(Requests requests) {
        this.requests = requests;
    }

    // The view's frame (Renderer.onDrawFrame) at nowNanos (System.nanoTime):
    // advances the game by the time since the last frame and draws it, then asks
    // for the next frame. False once the game has ended.
    public boolean drawFrame(long nowNanos) {
        final float step = started ? (nowNanos - lastFrameNanos) / 1e9f : 0f;
        started = true;
        lastFrameNanos = nowNanos;
        if (!GameLibrary.nativeFrame(step)) {
            next = ENDED;
            requests.cancelDelayed();
            return false;
        }
        final float wait = GameLibrary.nativeNextFrameIn();
        if (wait <= 0) {
            next = NEXT_NOW;
            requests.cancelDelayed();
            requests.renderNow();
        } else if (Float.isInfinite(wait)) {
            next = NEXT_ON_INPUT;
            requests.cancelDelayed();
        } else {
            // Rounded up, so that the step is due when the frame comes.
            next = NEXT_AFTER_DELAY;
            delayMillis = Math.max(1L, (long) Math.ceil(wait * 1000.0));
            requests.renderAfter(delayMillis);
        }
        return true;
    }

    // Input was queued for the render thread, or the surface was made again: a
    // frame at once.
    public void wake() {
        requests.renderNow();
    }

    // The activity is back in the foreground (after nativeForeground): a frame
    // at once, which does not play the time spent in the background.
    public void resumed() {
        started = false;
        requests.renderNow();
    }

    public int next() {
        return next;
    }

    // The delay of the last NEXT_AFTER_DELAY request, in milliseconds.
    public long delayMillis() {
        return delayMillis;
    }
}
