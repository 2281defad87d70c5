// Loads libgloomberry.so the way the Android app does, and plays it through
// GameLibrary's native methods as the activity would: launch on a 1280 x 720
// frame, three seconds of 1/60 s frames with a tap on the splash and a trip to
// the background and back, then the back key on the main menu. Android keeps
// the process after the activity finishes and may start a new activity in
// it, so the library is then launched again and played to the game picker.
// Frames outside the runner's limits are refused. The library's bridge calls
// land in the test activity (tests/bridge/java/full), which counts them.
//
//     java -cp CLASSES LibraryLoadTest LIBRARY ASSET_ROOT STORE_FILE
import org.plinkit.cpp.AppActivity;
import org.plinkit.cpp.GameLibrary;

public final class LibraryLoadTest {
    private static int failures = 0;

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
        if (args.length != 3) {
            System.err.println("usage: LibraryLoadTest LIBRARY ASSET_ROOT STORE_FILE");
            System.exit(2);
        }
        System.load(args[0]);
        check(GameLibrary.nativeRunningScene().isEmpty(), "no scene before launch");
        check(!GameLibrary.nativeFrame(1.0f / 60.0f), "a frame before launch is refused");
        check(!GameLibrary.nativeLaunch(0, 720, args[1], args[2]), "an empty frame is refused");
        // The runner's limits: 1 to 16384 pixels a side.
        check(!GameLibrary.nativeLaunch(16385, 720, args[1], args[2]), "a frame too wide is refused");
        check(!GameLibrary.nativeLaunch(1, Integer.MAX_VALUE, args[1], args[2]), "a frame too tall is refused");
        check(!GameLibrary.nativeLaunch(-1280, -720, args[1], args[2]), "a negative frame is refused");

        check(GameLibrary.nativeLaunch(1280, 720, args[1], args[2]), "launch on 1280 x 720");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"), "the splash runs first");
        check(AppActivity.hideKidozFeedCalls == 0, "no bridge call during the splash");

        // The splash has no input: a tap on it changes nothing.
        GameLibrary.nativeTouch(GameLibrary.TOUCH_DOWN, 640, 360);
        check(frames(1), "a frame with the finger down");
        GameLibrary.nativeTouch(GameLibrary.TOUCH_UP, 640, 360);
        check(frames(29), "the splash's first half second");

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

        // A second launch (a new surface) keeps the game where it is.
        check(GameLibrary.nativeLaunch(1920, 1080, args[1], args[2]), "a second launch is accepted");
        check(GameLibrary.nativeRunningScene().equals(running), "and keeps the running scene");
        check(AppActivity.hideKidozFeedCalls == 1, "and runs no set-up again");

        // The back key on the main menu ends the app: the next frame says so.
        GameLibrary.nativeKey(GameLibrary.KEY_BACK, true);
        GameLibrary.nativeKey(GameLibrary.KEY_BACK, false);
        check(!frames(1), "the back key ends the app");
        check(!frames(1), "and frames stay refused");

        // A new activity in the same process: a new game from the splash, on the stored settings.
        check(GameLibrary.nativeLaunch(1280, 720, args[1], args[2]), "a launch after the end is accepted");
        check(GameLibrary.nativeRunningScene().equals("SplashScene"), "and starts from the splash");
        check(frames(150), "frames run again");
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

        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
