// Stands in for the Android activity in the bridge tests: every ad method the
// library may call, each counting its calls.
package org.plinkit.cpp;

public class AppActivity {
    public static int showKidozFeedCalls;
    public static int hideKidozFeedCalls;
    public static int bottomKidozFeedCalls;
    public static int expandKidozFeedCalls;
    public static int showKidozInterstitialCalls;

    public static void showKidozFeed() { showKidozFeedCalls++; }
    public static void hideKidozFeed() { hideKidozFeedCalls++; }
    public static void bottomKidozFeed() { bottomKidozFeedCalls++; }
    public static void expandKidozFeed() { expandKidozFeedCalls++; }
    public static void showKidozInterstitial() { showKidozInterstitialCalls++; }
}
