// The library started again and again in one process, as Android does when the
// activity finishes (the back key on the main menu) and a new activity starts
// in the process it kept: each time the old activity's GL context is gone and
// the new view makes a context of its own (GlTestContext: a new EGL pbuffer
// context current on this thread, the old one destroyed), and calls
// nativeLaunch in it. Every launch must succeed at the first call, reach the
// main menu drawn in the new context, and end by the back key.
//
//     java -cp CLASSES RelaunchTest LIBRARY GL_HELPER ASSET_ROOT STORE_FILE ROUNDS
import org.plinkit.cpp.GameLibrary;

public final class RelaunchTest {
    // A small frame keeps the drawing cheap; the set-up in each new context is what is tried.
    static final int WIDTH = 320, HEIGHT = 180;
    // Steps of a quarter of a second, the longest a frame advances the game.
    static final float STEP = 0.25f;

    public static void main(String[] args) {
        if (args.length != 5) {
            System.err.println("usage: RelaunchTest LIBRARY GL_HELPER ASSET_ROOT STORE_FILE ROUNDS");
            System.exit(2);
        }
        System.load(args[0]);
        System.load(args[1]);
        final String assets = args[2], store = args[3];
        final int rounds = Integer.parseInt(args[4]);
        int failed = 0;
        for (int round = 1; round <= rounds; round++) {
            String why = playOnce(assets, store);
            if (why != null) {
                failed++;
                System.out.println("FAILED round " + round + ": " + why);
            }
        }
        System.out.println((rounds - failed) + " of " + rounds + " launches in a new context succeeded");
        System.exit(failed == 0 ? 0 : 1);
    }

    // null when the launch, the main menu and the end by the back key all went as they should.
    static String playOnce(String assets, String store) {
        if (!GlTestContext.makeCurrent(WIDTH, HEIGHT)) return "no new GL context";
        if (!GameLibrary.nativeLaunch(WIDTH, HEIGHT, assets, store)) return "nativeLaunch returned false";
        if (!GameLibrary.nativeRunningScene().equals("SplashScene")) return "the launch did not start from the splash";
        for (int i = 0; i < 40 && !GameLibrary.nativeRunningScene().equals("MainMenuScene"); i++) {
            if (!GameLibrary.nativeFrame(STEP)) return "a frame was refused on the splash";
        }
        if (!GameLibrary.nativeRunningScene().equals("MainMenuScene")) return "no main menu after 10 s";
        for (int i = 0; i < 8; i++) {  // the fade ends and the menu is drawn
            if (!GameLibrary.nativeFrame(STEP)) return "a frame was refused on the main menu";
        }
        int lit = GlTestContext.litPixels();
        if (lit < WIDTH * HEIGHT / 2) return "the main menu was not drawn in the new context (lit pixels: " + lit + ")";
        GameLibrary.nativeKey(GameLibrary.KEY_BACK, true);
        GameLibrary.nativeKey(GameLibrary.KEY_BACK, false);
        if (GameLibrary.nativeFrame(STEP)) return "the back key did not end the game";
        return null;
    }
}
