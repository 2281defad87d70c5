// The native game library's entry points, as the activity calls them. The
// library's load entry (System.loadLibrary("gloomberry")) runs the game's
// start hook; everything after comes through these methods, all from one
// thread (on Android the GL view's render thread), never at the same time.
package org.plinkit.cpp;

public final class GameLibrary {
    // Phases of nativeTouch.
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;
    // The engine's back key; the activity maps Android's KEYCODE_BACK (4) to it.
    public static final int KEY_BACK = 6;
    // The highlight ring's keys in the engine's codes (1000 and the key's USB
    // usage): the activity maps KEYCODE_TAB, KEYCODE_ENTER and KEYCODE_SPACE
    // (and a switch interface's keys) to them.
    public static final int KEY_TAB = 1043;
    public static final int KEY_ENTER = 1040;
    public static final int KEY_SPACE = 1044;

    private GameLibrary() {}

    // Launches the game on a frame of width x height pixels, with the asset
    // folders (mainMenu/, common/, ... under 2x/) in assetRoot and the stored
    // settings in the file storePath. False when it could not start; a second
    // call only gives the view the new frame size.
    public static native boolean nativeLaunch(int width, int height, String assetRoot, String storePath);

    // Advances the game by deltaSeconds and draws the frame, whole. False once
    // the game has ended (the back key on the main menu): the activity finishes.
    // A step longer than the wait nativeNextFrameIn last gave plus a quarter of
    // a second (a held-up render thread) is cut to that; a negative or NaN one
    // is no time.
    public static native boolean nativeFrame(float deltaSeconds);

    // Asked after a frame: seconds until the game needs its next one. 0 while
    // something moves (and after input or a return to the foreground), else the
    // time until its earliest scheduled step; Float.POSITIVE_INFINITY when only
    // input can change what is shown. FramePacer turns it into render requests.
    public static native float nativeNextFrameIn();

    // One touch phase at (x, y) in frame pixels, origin at the top left.
    public static native void nativeTouch(int phase, float x, float y);

    // A key: the engine's back key, or 1000 and the key's USB usage (1043 Tab,
    // 1040 Enter, 1044 Space, 1079-1082 the arrows, 1225/1229 Shift), which the
    // highlight ring and switch scanning hear.
    public static native void nativeKey(int keyCode, boolean down);

    // The activity paused / resumed.
    public static native void nativeBackground();
    public static native void nativeForeground();

    // The device's languages, most wanted first, as LocaleList.toLanguageTags()
    // gives them ("uk-UA,en-US"): before nativeLaunch and whenever they change.
    // The game speaks the first one it has, unless a grown-up chose another.
    public static native void nativeSetLocales(String languageTags);

    // The class of the running screen ("SplashScene", ...), "" before launch.
    public static native String nativeRunningScene();
}
