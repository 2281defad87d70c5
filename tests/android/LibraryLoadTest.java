// Loads libgloomberry.so the way the Android app does, and plays it through
// GameLibrary's native methods as the activity would, on the thread where a
// GL context is current (GlTestContext: an EGL pbuffer, as the activity's GL
// view gives): launch on a 1280 x 720 frame, three seconds of 1/60 s frames
// with a tap on the splash and a trip to the background and back, the frame
// read back from the context, new surfaces and contexts (one 16384 x 4096,
// the largest width taken), then the back key
// on the main menu. Android keeps
// the process after the activity finishes and may start a new activity in
// it, so the library is then launched again and played to the first game by
// a FramePacer, as a view that renders only when asked: a still screen asks
// for no frames but at its scheduled steps, which run on time, and input wakes
// it. Frames outside the runner's limits are refused, and garbage time steps
// move the game a quarter of a second at most. The library's bridge calls
// land in the test activity (tests/bridge/java/full), which counts them.
//
//     java -cp CLASSES LibraryLoadTest LIBRARY GL_HELPER ASSET_ROOT STORE_FILE
import org.plinkit.cpp.AppActivity;
import org.plinkit.cpp.FramePacer;
import org.plinkit.cpp.GameLibrary;

public final class LibraryLoadTest {
    private static int failures = 0;

    // A GL view in render-when-dirty mode on a clock of its own: it draws a frame only when
    // the pacer asks for one, one refresh (1/60 s) after a request for a frame at once, or
    // when a delayed request falls due.
    private static final class TestView implements FramePacer.Requests {
        static final long REFRESH_NANOS = 16_666_667L;
        long now = 0;
        boolean renderNow = false;
        long dueAt = -1;
        int frames = 0;

        public void renderNow() { renderNow = true; }
        public void renderAfter(long delayMillis) { dueAt = now + delayMillis * 1_000_000L; }
        public void cancelDelayed() { dueAt = -1; }

        // Lets seconds pass, drawing the frames the pacer asks for. False once the game ended.
        boolean follow(FramePacer pacer, double seconds) {
            final long end = now + Math.round(seconds * 1e9);
            while (true) {
                long at = renderNow ? now + REFRESH_NANOS : dueAt;
                if (at < 0 || at > end) break;
                now = at;
                if (renderNow) renderNow = false; else dueAt = -1;
                frames++;
                if (!pacer.drawFrame(now)) return false;
            }
            now = end;
            return true;
        }
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAILED ") + what);
        if (!ok) failures++;
    }

    private static boolean frames(int count) {
        for (int i = 0; i < count; i++) {
            if (!GameLibrary.nativeFrame(1.0f / 60.0f)) return false;
        }
        return true;
    }

    public static void main(String[] args) {
        if (args.length != 4) {
            System.err.println("usage: LibraryLoadTest LIBRARY GL_HELPER ASSET_ROOT STORE_FILE");
            System.exit(2);
        }
        System.load(args[0]);
        System.load(args[1]);
        args = new String[] {args[0], args[2], args[3]};
        check(GameLibrary.nativeRunningScene().isEmpty(), "no scene before launch");
        check(!GameLibrary.nativeFrame(1.0f / 60.0f), "a frame before launch is refused");
        check(!GameLibrary.nativeLaunch(1280, 720, args[1], args[2]),
              "no launch without a GL context current on the thread");
        check(GlTestContext.makeCurrent(1280, 720), "a GL ES 2 context on a 1280 x 720 pbuffer");
        check(!GameLibrary.nativeLaunch(1280, 720, null, args[2]), "a null asset root is refused");
        check(!GameLibrary.nativeLaunch(1280, 720, args[1], null), "a null store path is refused");
        check(!GameLibrary.nativeRunningScene().equals("SplashScene"), "and nothing was launched");
        check(!GameLibrary.nativeLaunch(0, 720, args[1], args[2]), "an empty frame is refused");
        // The runner's limits: 1 to 16384 pixels a side.
        check(!GameLibrary.nativeLaunch(16385, 720, args[1], args[2]), "a frame too wide is refused");
        check(!GameLibrary.nativeLaunch(1, Integer.MAX_VALUE, args[1], args[2]), "a frame too tall is refused");
        check(!GameLibrary.nativeLaunch(-1280, -720, args[1], args[2]), "a negative frame is refused");

        GameLibrary.nativeSetLocales(null);  // no locales is no fault
        GameLibrary.nativeSetLocales("uk-UA,en-US");
        check(GameLibrary.nativeLaunch(1280, 720, args[1], args[2]), "launch on 1280 x 720");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"), "the splash runs first");
        check(AppActivity.hideKidozFeedCalls == 0, "no bridge call during the splash");

        // A held-up render thread, or garbage for a time step, moves the game a quarter of a
        // second at most and breaks nothing: the splash's step at 1 s has not run.
        check(GameLibrary.nativeFrame(Float.POSITIVE_INFINITY), "a frame with an infinite step");
        check(GameLibrary.nativeFrame(Float.NaN) && GameLibrary.nativeFrame(-1.0f),
              "frames with a NaN and a negative step");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"),
              "the splash is still up after them (running: " + GameLibrary.nativeRunningScene() + ")");

        // The splash has no input: a tap on it changes nothing.
        GameLibrary.nativeTouch(GameLibrary.TOUCH_DOWN, 640, 360);
        check(frames(1), "a frame with the finger down");
        GameLibrary.nativeTouch(GameLibrary.TOUCH_UP, 640, 360);
        check(frames(14), "the splash's first half second");

        // In the background the frame loop stands still: the fade does not start.
        GameLibrary.nativeBackground();
        check(frames(120), "two seconds in the background");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"), "the splash waits in the background");
        GameLibrary.nativeForeground();

        check(frames(150), "two and a half more seconds of frames");
        String running = GameLibrary.nativeRunningScene();
        check(running.equals("MainMenuScene"), "the main menu follows the splash (running: " + running + ")");
        check(AppActivity.hideKidozFeedCalls == 1,
              "the main menu hid the feed once (calls: " + AppActivity.hideKidozFeedCalls + ")");
        check(AppActivity.showKidozFeedCalls == 0 && AppActivity.bottomKidozFeedCalls == 0
                      && AppActivity.expandKidozFeedCalls == 0 && AppActivity.showKidozInterstitialCalls == 0,
              "no other bridge call");
        // The main menu is drawn into the context's framebuffer: most of it is lit.
        int lit = GlTestContext.litPixels();
        check(lit > 1280 * 720 / 2, "the frame read back is the main menu, not blank (lit pixels: " + lit + ")");

        // A second launch on a new surface with a new context (a return from the background)
        // keeps the game where it is, and draws it again in the new context.
        check(GlTestContext.makeCurrent(1920, 1080), "a new context on a 1920 x 1080 pbuffer");
        check(GameLibrary.nativeLaunch(1920, 1080, args[1], args[2]), "a second launch is accepted");
        check(GameLibrary.nativeRunningScene().equals(running), "and keeps the running scene");
        check(AppActivity.hideKidozFeedCalls == 1, "and runs no set-up again");
        check(frames(2), "two frames in the new context");
        lit = GlTestContext.litPixels();
        check(lit > 1920 * 1080 / 2, "the main menu is drawn again, textures and all (lit pixels: " + lit + ")");
        // The largest frame taken, 16384 pixels wide, on a surface of that size: drawn and read
        // back whole. The picture keeps the 16:9 shape of the start, between black bars.
        check(GlTestContext.makeCurrent(16384, 4096), "a new context on a 16384 x 4096 pbuffer");
        check(GameLibrary.nativeLaunch(16384, 4096, args[1], args[2]), "a launch on it is accepted");
        check(frames(2), "two frames at 16384 x 4096");
        lit = GlTestContext.litPixels();
        final int picture = 4096 * 16 / 9;
        check(lit > picture * 4096 / 2 && lit <= (picture + 2) * 4096,
              "the main menu fills its picture on the large frame (lit pixels: " + lit + ")");
        check(GlTestContext.makeCurrent(1280, 720), "back to a 1280 x 720 surface");
        check(GameLibrary.nativeLaunch(1280, 720, args[1], args[2]), "launched on it");

        // The back key on the main menu ends the app: the next frame says so.
        GameLibrary.nativeKey(GameLibrary.KEY_BACK, true);
        GameLibrary.nativeKey(GameLibrary.KEY_BACK, false);
        check(!frames(1), "the back key ends the app");
        check(!frames(1), "and frames stay refused");

        // A new activity in the same process: a new game from the splash, on the stored settings.
        // Its view renders only when asked, as the pacer asks.
        TestView view = new TestView();
        FramePacer pacer = new FramePacer(view);
        check(GameLibrary.nativeLaunch(1280, 720, args[1], args[2]), "a launch after the end is accepted");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"), "and starts from the splash");
        pacer.wake();  // the view draws its new surface's first frame
        check(view.follow(pacer, 1.0), "frames run again");
        // The splash is a still picture until its step, 1 s after its first frame (which the
        // view drew one refresh after launch).
        check(view.frames == 1 && pacer.next() == FramePacer.NEXT_AFTER_DELAY
                      && pacer.delayMillis() >= 995 && pacer.delayMillis() <= 1001,
              "the still splash asks for one frame, at its step 1 s on (frames: " + view.frames
                      + ", delay: " + pacer.delayMillis() + " ms)");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"), "the splash waits for its step");
        check(view.follow(pacer, 0.02) && view.frames == 2
                      && GameLibrary.nativeRunningScene().equals("MainMenuScene"),
              "the frame asked for comes on time and runs the step: the fade to the main menu starts (frames: "
                      + view.frames + ")");
        check(pacer.next() == FramePacer.NEXT_NOW, "the fade asks for the next frame at once");
        check(view.follow(pacer, 1.5) && view.frames >= 2 + 85,
              "the fade and the moving menu get a frame each refresh (frames: " + view.frames + ")");
        running = GameLibrary.nativeRunningScene();
        check(running.equals("MainMenuScene"), "the main menu follows the splash again (running: " + running + ")");
        check(AppActivity.hideKidozFeedCalls == 2, "the new main menu hid the feed (calls: " + AppActivity.hideKidozFeedCalls + ")");
        // The play button's centre on a 1280 x 720 frame, in frame pixels from the top left.
        GameLibrary.nativeTouch(GameLibrary.TOUCH_DOWN, 631, 559);
        check(frames(1), "a frame with the finger on play");
        GameLibrary.nativeTouch(GameLibrary.TOUCH_UP, 631, 559);
        check(frames(150), "the taxi leaves and the fade runs");
        running = GameLibrary.nativeRunningScene();
        check(running.equals("SelectionScene"), "play leads to the game picker (running: " + running + ")");
        check(AppActivity.showKidozFeedCalls == 1, "the picker showed the feed (calls: " + AppActivity.showKidozFeedCalls + ")");

        // The first game's button on the picker; the game then waits for a tap.
        GameLibrary.nativeTouch(GameLibrary.TOUCH_DOWN, 371, 360);
        GameLibrary.nativeTouch(GameLibrary.TOUCH_UP, 371, 360);
        pacer.wake();
        check(view.follow(pacer, 6.0), "the fade to the first game and its question run");
        running = GameLibrary.nativeRunningScene();
        // Still, it asks for one frame only: where its quiet spell of 20 s from the entry ends
        // (the question is then spoken again).
        check(running.equals("Game01Scene") && pacer.next() == FramePacer.NEXT_AFTER_DELAY
                      && pacer.delayMillis() > 12000 && pacer.delayMillis() <= 20000,
              "the first game then waits for input or the end of its quiet spell (running: " + running
                      + ", next: " + pacer.next() + ", delay: " + pacer.delayMillis() + " ms)");
        int still = view.frames;
        check(view.follow(pacer, 5.0) && view.frames == still,
              "a still screen asks for no frame in 5 s (frames: " + (view.frames - still) + ")");
        // A touch queued for the render thread wakes the view.
        GameLibrary.nativeTouch(GameLibrary.TOUCH_DOWN, 100, 100);
        pacer.wake();
        check(GameLibrary.nativeNextFrameIn() == 0 && view.renderNow, "a touch asks for a frame at once");
        check(view.follow(pacer, 0.1) && view.frames > still, "and gets it");
        GameLibrary.nativeTouch(GameLibrary.TOUCH_UP, 100, 100);
        pacer.wake();
        check(view.follow(pacer, 3.0), "the touch's frames run");
        // Back from the background, the view draws at once.
        GameLibrary.nativeBackground();
        check(GameLibrary.nativeNextFrameIn() == Float.POSITIVE_INFINITY,
              "in the background no frame is needed");
        GameLibrary.nativeForeground();
        pacer.resumed();
        check(GameLibrary.nativeNextFrameIn() == 0 && view.renderNow, "back in the foreground a frame is asked for at once");
        still = view.frames;
        check(view.follow(pacer, 0.1) && view.frames > still, "and drawn");

        // Keys through the library's input call, in the engine's codes: on the picker (the
        // touch above was on the game's back button), Tab shows the highlight ring on the
        // first target, the picker's back button (top left), and Enter taps it.
        running = GameLibrary.nativeRunningScene();
        check(running.equals("SelectionScene"), "the touch on the back button led to the picker (running: "
                      + running + ")");
        GameLibrary.nativeKey(GameLibrary.KEY_TAB, true);
        GameLibrary.nativeKey(GameLibrary.KEY_TAB, false);
        GameLibrary.nativeKey(GameLibrary.KEY_ENTER, true);
        GameLibrary.nativeKey(GameLibrary.KEY_ENTER, false);
        check(frames(150), "the fade back runs");
        running = GameLibrary.nativeRunningScene();
        check(running.equals("MainMenuScene"),
              "Tab and Enter tapped the picker's back button (running: " + running + ")");

        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
