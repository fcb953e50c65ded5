package org.veldmoor.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * Loads the game's test library into this JVM and plays the host: checks the calls the game makes
 * into the host activity and the effects of the native callbacks, called from several threads.
 * Usage: JniTest full|bare ASSETS_DIR; the store lives in a fresh folder, removed afterwards. The host activity on the class path decides which
 * methods the game finds ("bare" has neither GetAdFlag nor OnExitGame).
 */
public final class JniTest {
    private static final int LISTENING_FRAMES = 130;  // screens listen 2.0 s after creation
    private static final int SCALE_FRAMES = 40;       // a scale for an ad takes 0.5 s
    private static final String FREE_HINTS_BUTTON = "\"MainScreen_10.png\"";

    private static int passed = 0;
    private static int failed = 0;

    private JniTest() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    private static int count(String text, String line) {
        int n = 0;
        for (String l : text.split("\n")) {
            if (l.equals(line)) ++n;
        }
        return n;
    }

    /** Runs every task on a thread of its own, all released at once, and waits for them. */
    private static void fromThreads(List<Runnable> tasks) throws InterruptedException {
        CountDownLatch go = new CountDownLatch(1);
        List<Thread> threads = new ArrayList<>();
        for (Runnable task : tasks) {
            Thread t = new Thread(() -> {
                try {
                    go.await();
                } catch (InterruptedException e) {
                    return;
                }
                task.run();
            });
            t.start();
            threads.add(t);
        }
        go.countDown();
        for (Thread t : threads) t.join();
    }

    private static void fromThread(Runnable task) throws InterruptedException {
        fromThreads(List.of(task));
    }

    private static void withFullHost() throws InterruptedException {
        checkEqual(List.of("GetAdFlag(10)", "OnShowAd(1)"), HostRecord.take(), "calls at menu creation");
        check(TestDriver.dump().contains(FREE_HINTS_BUTTON), "the menu has its free-hints button");

        // A rewarded video: two hints, saved.
        fromThread(VeldmoorActivity::successVideo);
        TestDriver.frames(1);
        checkEqual(8, TestDriver.global("totalHint"), "totalHint after successVideo");
        checkEqual(8, TestDriver.storeInt("totalHint", -1), "saved totalHint after successVideo");

        // Many ad-network notices at once from many threads: each adds one hint and none is lost.
        final int threads = 8;
        final int callsPerThread = 25;
        List<Runnable> storm = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final boolean viewed = t % 2 == 0;
            storm.add(() -> {
                for (int i = 0; i < callsPerThread; ++i) {
                    AdColonyAds.rewardedVideoWasViewedAdcolony(viewed);
                    VungleAds.rewardedVideoWasViewedVungle(viewed);
                    ChartboostAds.rewardVideowasViewedChartboost(viewed);
                    AdMobAds.FullscreenAdPreloaded(viewed);
                    ChartboostAds.FullscreenAdPreloaded(viewed);
                }
            });
        }
        TestDriver.takeLog();
        fromThreads(storm);
        TestDriver.frames(1);
        checkEqual(8 + threads * callsPerThread, TestDriver.global("totalHint"), "totalHint after the storm");
        checkEqual(threads / 2 * callsPerThread, count(TestDriver.takeLog(), "VideoAdFinished0"),
                "VideoAdFinished0 lines");
        checkEqual("MainScreen", TestDriver.screen(), "screen after the storm");

        // Scaled for an ad and back.
        fromThread(() -> AdsFunctions.scaleUpView(1.5f));
        TestDriver.frames(SCALE_FRAMES);
        check(Math.abs(TestDriver.sceneScaleY() - 1.5f) < 1e-4, "scene scale after scaleUpView: " + TestDriver.sceneScaleY());
        check(Math.abs(TestDriver.storeFloat("adScaleRatio", -1f) - 1.5f) < 1e-6, "adScaleRatio after scaleUpView");
        fromThread(AdsFunctions::scaleDownView);
        TestDriver.frames(SCALE_FRAMES);
        check(Math.abs(TestDriver.sceneScaleY() - 1.0f) < 1e-4, "scene scale after scaleDownView: " + TestDriver.sceneScaleY());

        // Ratios no ad could want are refused where they arrive.
        for (float bad : new float[] {Float.NaN, Float.POSITIVE_INFINITY, 0f, -1f, 1e30f}) {
            TestDriver.takeLog();
            fromThread(() -> AdsFunctions.scaleUpView(bad));
            TestDriver.frames(SCALE_FRAMES);
            checkEqual(1.0f, TestDriver.sceneScaleY(), "scene scale after scaleUpView(" + bad + ")");
            checkEqual(1.5f, TestDriver.storeFloat("adScaleRatio", -1f), "adScaleRatio after scaleUpView(" + bad + ")");
            check(TestDriver.takeLog().contains("scaleUpView ratio refused"), "refusal line for " + bad);
        }

        // The video player's end starts the music.
        TestDriver.takeAudio();
        fromThread(VideoPlayer::onOver);
        TestDriver.frames(1);
        check(TestDriver.takeAudio().contains("music play bg_new.mp3 loop"), "music after onOver");

        // The back key asks the host to end the game.
        TestDriver.frames(LISTENING_FRAMES);
        TestDriver.takeLog();
        TestDriver.back();
        check(TestDriver.takeLog().contains("You pressed back button"), "back key log line");
        checkEqual(List.of("OnExitGame()"), HostRecord.take(), "calls on the back key");
    }

    private static void withBareHost() {
        checkEqual(List.of("OnShowAd(1)"), HostRecord.take(), "calls at menu creation");
        check(!TestDriver.dump().contains(FREE_HINTS_BUTTON), "the menu has no free-hints button");

        TestDriver.frames(LISTENING_FRAMES);
        TestDriver.takeLog();
        TestDriver.back();
        TestDriver.frames(2);
        check(TestDriver.takeLog().contains("You pressed back button"), "back key log line");
        checkEqual(List.of(), HostRecord.take(), "calls on the back key");
        checkEqual("MainScreen", TestDriver.screen(), "screen after the back key");
    }

    private static void removeTree(Path root) throws IOException {
        try (var paths = Files.walk(root)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }

    public static void main(String[] args) throws InterruptedException, IOException {
        if (args.length != 2 || !(args[0].equals("full") || args[0].equals("bare"))) {
            System.out.println("usage: JniTest full|bare ASSETS_DIR");
            System.exit(2);
        }
        Path data = Files.createTempDirectory("veldmoor-jni");
        System.loadLibrary("veldmoor_jni_test");
        // Callbacks as soon as the library is loaded, before the game has started: none is lost.
        fromThread(() -> {
            VeldmoorActivity.successVideo();
            AdColonyAds.rewardedVideoWasViewedAdcolony(true);
        });
        check(TestDriver.start(args[1], data.toString()), "the game starts");
        TestDriver.frames(1);
        checkEqual("MainScreen", TestDriver.screen(), "first screen");
        checkEqual(3 + 2 + 1, TestDriver.global("totalHint"), "totalHint after the callbacks before start-up");
        checkEqual(3 + 2 + 1, TestDriver.storeInt("totalHint", -1), "saved totalHint after the early callbacks");
        if (args[0].equals("full")) {
            withFullHost();
        } else {
            withBareHost();
        }
        TestDriver.stop();
        removeTree(data);
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
