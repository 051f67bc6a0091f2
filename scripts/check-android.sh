#!/usr/bin/env bash
# Checks the Android build as far as a machine without the Android SDK and NDK can, in CI too:
#   1. android/CMakeLists.txt configures and compiles the whole game library (libmain.so) with the
#      host's compiler standing in for the NDK's (cmake/toolchains/android-check.cmake: __ANDROID__,
#      the ES 3.0 headers, the system log, jni.h), warnings as errors;
#   2. libmain.so exports SDL_main, and every native method the Java side declares (javac -h);
#   3. the Java classes that need no Android SDK compile;
#   4. the manifest, merged with app/build.gradle's package and SDK levels as Gradle does, and the
#      resources pass aapt against the platform's framework resources, with the data packed as
#      android/assets.txt lists it.
# Installs what it needs (Debian's aapt, framework resources, system-log headers, ES headers, JDK)
# and never upgrades or removes a host package. Work files land in build/android-check.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-tools.sh

started=$SECONDS
bash scripts/install-deps.sh >/dev/null
install_host_tools check-android aapt android-framework-res android-liblog-dev libgles-dev openjdk-17-jdk-headless
jdk=/usr/lib/jvm/java-17-openjdk-$(dpkg --print-architecture)
out=build/android-check
mkdir -p "$out"
fail() { echo "check-android: FAILED: $*" >&2; exit 1; }

echo "check-android: 1. the native library"
cmake -S android -B "$out/native" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/android-check.cmake" \
  -DFARMSIM_WERROR=ON >"$out/configure.log" || { cat "$out/configure.log"; fail "android/CMakeLists.txt does not configure"; }
cmake --build "$out/native" -j "${FARMSIM_JOBS:-$(nproc 2>/dev/null || echo 2)}" >"$out/build.log" ||
  { tail -40 "$out/build.log"; fail "the Android library does not compile"; }
lib="$out/native/libmain.so"
echo "check-android:    libmain.so from $(find "$out/native" -name '*.o' | wc -l) batches of the game's sources, $(du -h "$lib" | cut -f1)"

echo "check-android: 2. what the Java side calls"
java_src=android/app/src/main/java
# The classes that need nothing of the Android SDK: the bridges' interfaces, their native events
# and the adapters that stand in until a real network's is added.
plain=()
for f in "$java_src"/org/farmsim/game/*.java; do grep -q '^import android\.\|^import org\.libsdl' "$f" || plain+=("$f"); done
rm -rf "$out/classes" "$out/jni"
"$jdk/bin/javac" -Xlint:all -Werror --release 8 -d "$out/classes" -h "$out/jni" "${plain[@]}" 2>&1 | grep -v 'bootstrap class path\|^1 warning' || true
[ -d "$out/classes/org/farmsim/game" ] || fail "the Java bridges do not compile"
echo "check-android:    ${#plain[@]} Java files compile without the Android SDK"
exported=$(nm -D --defined-only "$lib" | awk '{print $3}')
grep -qx SDL_main <<<"$exported" || fail "libmain.so does not export SDL_main: SDL's activity could not start the game"
declared=$(cat "$out"/jni/*.h 2>/dev/null | sed -n 's/^JNIEXPORT .* JNICALL \(Java_[A-Za-z0-9_]*\).*/\1/p'; sed -n 's/.*native .* \(native[A-Za-z]*\)(.*/\1/p' "$java_src"/org/farmsim/game/GameActivity.java | sed 's/^/Java_org_farmsim_game_GameActivity_/')
missing=0
for name in $declared; do
  grep -qx "$name" <<<"$exported" || { echo "check-android:    no native $name in libmain.so" >&2; missing=$((missing + 1)); }
done
[ "$missing" -eq 0 ] || fail "$missing native methods the Java side declares are missing"
echo "check-android:    SDL_main and the $(wc -w <<<"$declared") native methods the Java side declares are exported"
# The Java methods the native side calls, by name and signature, as the compiled interfaces have them.
signatures() { "$jdk/bin/javap" -s -cp "$out/classes" "$1" | awk '!/descriptor:/ && /\(/{sub(/\(.*/, ""); n = $NF} /descriptor:/{print n, $2}'; }
wanted=$(grep -o '{"[A-Za-z]*", "[^"]*"}' src/platform/android/jni_device_ads.cpp | sed 's/{"\(.*\)", "\(.*\)"}/\1 \2/' | sort -u)
offered=$( (signatures org.farmsim.game.AdsBridge; signatures org.farmsim.game.ConsentBridge) | sort -u)
unknown=$(comm -23 <(echo "$wanted") <(echo "$offered"))
[ -z "$unknown" ] || { echo "$unknown" >&2; fail "the native side calls Java methods the bridges do not have"; }
echo "check-android:    the $(wc -l <<<"$wanted") Java methods the native side calls exist with those signatures"
# What stays open: symbols no library the check links provides, which must all be SDL's Android calls.
needed=$(ldd "$lib" | grep -o '/[^ ]*')
provided=$(for so in $needed; do nm -D --defined-only "$so" 2>/dev/null | awk '{print $3}'; done | sed 's/@.*//' | sort -u)
open_symbols=$(nm -D --undefined-only "$lib" | awk '{print $2}' | sed 's/@.*//' | grep -v '^_\?_\?gmon_start__$\|^_ITM_\|^__cxa_finalize$' |
  sort -u | comm -23 - <(echo "$provided"))
unexpected=$(grep -v '^SDL_Android' <<<"$open_symbols" || true)
[ -z "$unexpected" ] || { echo "$unexpected" >&2; fail "libmain.so needs symbols no library provides"; }
echo "check-android:    open symbols, served by SDL's Android build: $(echo $open_symbols)"

echo "check-android: 3. manifest, resources and packed data"
gradle=android/app/build.gradle
setting() { sed -n "s/^ *$1 '\{0,1\}\([^' ]*\)'\{0,1\}$/\1/p" "$gradle" | head -1; }
package=$(setting namespace)
[ -n "$package" ] || fail "no namespace in $gradle"
merged="$out/AndroidManifest.xml"
sed -e "s|<manifest |<manifest package=\"$package\" android:versionCode=\"$(setting versionCode)\" android:versionName=\"$(setting versionName)\" |" \
  -e "s|^\( *\)<uses-feature android:glEsVersion|\1<uses-sdk android:minSdkVersion=\"$(setting minSdk)\" android:targetSdkVersion=\"$(setting targetSdk)\" />\n\1<uses-feature android:glEsVersion|" \
  android/AndroidManifest.xml >"$merged"
rm -rf "$out/assets" && mkdir -p "$out/assets/data"
grep -v '^#' android/assets.txt | sed '/^\s*$/d' | while read -r entry; do
  [ -e "data/$entry" ] || fail "android/assets.txt lists $entry, which data/ does not have"
  mkdir -p "$out/assets/data/$(dirname "$entry")"
  cp -r "data/${entry%/}" "$out/assets/data/$(dirname "$entry")/"
done
aapt package -f -M "$merged" -S android/app/src/main/res -A "$out/assets" \
  -I /usr/share/android-framework-res/framework-res.apk -F "$out/resources.ap_" ||
  fail "aapt rejects the manifest or the resources"
aapt dump badging "$out/resources.ap_" | grep -E "^(package|sdkVersion|targetSdkVersion|application-label|application-icon-160|uses-gl-es|launchable-activity)" |
  sed 's/^/check-android:    /'
echo "check-android:    packed: $(aapt list "$out/resources.ap_" | grep -c '^assets/data/') files of data/, $(du -sh "$out/assets" | cut -f1)"
echo "check-android: all checks passed in $((SECONDS - started)) s (the APK itself needs the SDK and NDK: android/README.md)"
