package org.farmsim.game;

import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's native libraries. Before the game starts it
 * copies the packed data folder (scenes, prefabs, configuration, fonts) out of the APK into the
 * app's internal storage, where the game reads it as files; a new version of the app copies again.
 *
 * Opening a link and the toast need no code here: the game calls SDL_OpenURL and
 * SDL_AndroidShowToast, which SDL's activity serves. The ad and consent SDKs are reached through
 * {@link AdsBridge} and {@link ConsentBridge}.
 */
public class GameActivity extends SDLActivity {
    private static final String TAG = "farmsim";
    private static final String DATA = "data";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        try {
            copyDataIfNew();
        } catch (Exception e) {
            Log.e(TAG, "could not unpack the game's data", e);
        }
        super.onCreate(savedInstanceState);
    }

    private void copyDataIfNew() throws Exception {
        File target = new File(getFilesDir(), DATA);
        File stamp = new File(target, ".version");
        long version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
        if (stamp.exists() && readStamp(stamp) == version) return;
        copyTree(getAssets(), DATA, target);
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(Long.toString(version).getBytes("UTF-8"));
        }
    }

    private static long readStamp(File stamp) {
        try (InputStream in = new java.io.FileInputStream(stamp)) {
            byte[] bytes = in.readAllBytes();
            return Long.parseLong(new String(bytes, "UTF-8").trim());
        } catch (IOException | NumberFormatException e) {
            return -1;
        }
    }

    private static void copyTree(AssetManager assets, String from, File to) throws IOException {
        String[] children = assets.list(from);
        if (children == null || children.length == 0) {
            to.getParentFile().mkdirs();
            try (InputStream in = assets.open(from); OutputStream out = new FileOutputStream(to)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            return;
        }
        to.mkdirs();
        for (String child : children) copyTree(assets, from + "/" + child, new File(to, child));
    }
}
