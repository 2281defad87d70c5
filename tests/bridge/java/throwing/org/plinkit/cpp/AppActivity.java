// An activity whose static initializer throws (an ad SDK that fails to set
// itself up): the class exists but cannot be loaded, and the library's line
// must name that cause rather than a missing class.
package org.plinkit.cpp;

public class AppActivity {
    static {
        setUp();
    }

    private static void setUp() {
        throw new IllegalStateException("the ad network refused its key");
    }

    public static void showKidozFeed() {}
    public static void hideKidozFeed() {}
    public static void bottomKidozFeed() {}
    public static void expandKidozFeed() {}
    public static void showKidozInterstitial() {}
}
