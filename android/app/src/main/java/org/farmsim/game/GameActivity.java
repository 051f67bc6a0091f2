package org.farmsim.game;

import android.annotation.TargetApi;
import android.content.res.AssetManager;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import java.io.BufferedReader;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.util.concurrent.CountDownLatch;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's native libraries.
 *
 * The packed data folder (scenes, prefabs, configuration, pictures, the font) is copied out of the
 * APK into the app's internal storage, where the game reads it as files. A new version of the app
 * copies it again, into a fresh folder that then replaces the old one whole, so no file of an
 * older version stays behind and a copy cut short is never taken for a finished one. The copy runs
 * on a thread of its own; the game's thread waits for it before the game starts ({@link
 * #getArguments}), the UI thread never does.
 *
 * Opening a link and the toast need no code here: the game calls SDL_OpenURL and
 * SDL_AndroidShowToast, which SDL's activity serves. The display cutout's safe insets go to the
 * game whenever the window's insets change. The ad networks and the consent SDK are reached through
 * {@link AdsBridge} and {@link ConsentBridge}: a real network's adapter is one class, returned by
 * {@link #createAdsBridge} (and {@link #createConsentBridge}).
 */
public class GameActivity extends SDLActivity {
    private static final String TAG = "farmsim";
    private static final String DATA = "data";

    private final CountDownLatch dataReady = new CountDownLatch(1);

    private static native void nativeSetDisplayCutout(int left, int top, int right, int bottom);
    private static native void nativeSetBridges(AdsBridge ads, ConsentBridge consent);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }

    /** The ad networks the game talks to: replace NoAdNetwork with a real network's adapter. */
    protected AdsBridge createAdsBridge(AdsBridge.Callbacks events) {
        return new NoAdNetwork(events);
    }

    /** The consent SDK the game talks to: replace NoConsentSdk with the real SDK's adapter. */
    protected ConsentBridge createConsentBridge(ConsentBridge.Callbacks events) {
        return new NoConsentSdk(events);
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        new Thread(this::unpackData, "farmsim-data").start();
        super.onCreate(savedInstanceState);
        try {
            nativeSetBridges(createAdsBridge(new NativeAdEvents()), createConsentBridge(new NativeConsentEvents()));
        } catch (UnsatisfiedLinkError e) {
            Log.e(TAG, "the game's library did not load", e);
            return;
        }
        if (Build.VERSION.SDK_INT >= 28) Cutout.follow(this);
    }

    /** Called by SDL on the game's thread just before the game starts: the data must be there. */
    @Override
    protected String[] getArguments() {
        try {
            dataReady.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return new String[0];
    }

    private void unpackData() {
        try {
            File target = new File(getFilesDir(), DATA);
            File stamp = new File(getFilesDir(), DATA + ".version");
            long version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
            if (!target.isDirectory() || readStamp(stamp) != version) {
                File fresh = new File(getFilesDir(), DATA + ".new");
                deleteTree(fresh);
                copyTree(getAssets(), DATA, fresh);
                deleteTree(target);
                if (!fresh.renameTo(target)) throw new IOException("cannot move " + fresh + " to " + target);
                try (OutputStream out = new FileOutputStream(stamp)) {
                    out.write(Long.toString(version).getBytes("UTF-8"));
                }
            }
        } catch (Exception e) {
            Log.e(TAG, "could not unpack the game's data", e);
        } finally {
            dataReady.countDown();
        }
    }

    private static long readStamp(File stamp) {
        try (BufferedReader in = new BufferedReader(new InputStreamReader(new FileInputStream(stamp), "UTF-8"))) {
            String line = in.readLine();
            return line == null ? -1 : Long.parseLong(line.trim());
        } catch (IOException | NumberFormatException e) {
            return -1;
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        if (file.exists() && !file.delete()) Log.e(TAG, "could not remove " + file);
    }

    private static void copyTree(AssetManager assets, String from, File to) throws IOException {
        String[] children = assets.list(from);
        if (children == null || children.length == 0) {
            File parent = to.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) throw new IOException("cannot make " + parent);
            try (InputStream in = assets.open(from); OutputStream out = new FileOutputStream(to)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            return;
        }
        if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
        for (String child : children) copyTree(assets, from + "/" + child, new File(to, child));
    }

    /** The display cutout (API 28): the game draws under it and keeps its UI clear of it. */
    @TargetApi(28)
    private static final class Cutout {
        static void follow(GameActivity activity) {
            WindowManager.LayoutParams attributes = activity.getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            activity.getWindow().setAttributes(attributes);
            View decor = activity.getWindow().getDecorView();
            decor.setOnApplyWindowInsetsListener((view, insets) -> {
                report(insets);
                return view.onApplyWindowInsets(insets);
            });
        }

        private static void report(WindowInsets insets) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout == null) {
                nativeSetDisplayCutout(0, 0, 0, 0);
            } else {
                nativeSetDisplayCutout(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                                       cutout.getSafeInsetBottom());
            }
        }
    }
}
