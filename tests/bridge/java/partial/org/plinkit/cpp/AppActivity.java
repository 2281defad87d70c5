// An activity that lacks expandKidozFeed, whose hideKidozFeed has the wrong
// signature, and whose interstitial throws: the library must log each and go on.
package org.plinkit.cpp;

public class AppActivity {
    public static int showKidozFeedCalls;
    public static int hideKidozFeedCalls;
    public static int bottomKidozFeedCalls;
    public static int showKidozInterstitialCalls;

    public static void showKidozFeed() { showKidozFeedCalls++; }
    public static void hideKidozFeed(int position) { hideKidozFeedCalls++; }
    public static void bottomKidozFeed() { bottomKidozFeedCalls++; }
    public static void showKidozInterstitial() {
        showKidozInterstitialCalls++;
        throw new IllegalStateException("no interstitial loaded");
    }
}
