# A stand-in for the NDK's toolchain file, for scripts/check-android.sh: the host's compiler builds
# android/CMakeLists.txt as an Android build would see it (ANDROID set, __ANDROID__ defined, API
# level 24), against the desktop's OpenGL ES 3 headers (libgles-dev), the system log's NDK headers
# and library (android-liblog-dev), the JDK's jni.h and the stack's packages. What it cannot stand in
# for: the NDK's C library and its linker, and SDL's Android build (SDL's Android calls stay open).
set(ANDROID TRUE)
set(ANDROID_PLATFORM_LEVEL 24)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)

execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE FARMSIM_HOST_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE FARMSIM_HOST_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(FARMSIM_JDK /usr/lib/jvm/java-17-openjdk-${FARMSIM_HOST_DEB_ARCH})
set(FARMSIM_ANDROID_DEFINES "-D__ANDROID__ -D__ANDROID_API__=24")
set(FARMSIM_ANDROID_INCLUDES "-isystem /usr/include/android -isystem ${FARMSIM_JDK}/include -isystem ${FARMSIM_JDK}/include/linux")
set(CMAKE_C_FLAGS_INIT "${FARMSIM_ANDROID_DEFINES} ${FARMSIM_ANDROID_INCLUDES}")
set(CMAKE_CXX_FLAGS_INIT "${FARMSIM_ANDROID_DEFINES} ${FARMSIM_ANDROID_INCLUDES}")

# The libraries the NDK would bring: OpenGL ES 3 (the desktop's driver serves it from libGLESv2)
# and the system log; pkg-config reads the host's own files.
set(GLESV3_LIBRARY /usr/lib/${FARMSIM_HOST_MULTIARCH}/libGLESv2.so CACHE FILEPATH "")
set(ANDROID_LOG_LIBRARY /usr/lib/${FARMSIM_HOST_MULTIARCH}/android/liblog.so CACHE FILEPATH "")
set(FARMSIM_ANDROID_PKG_CONFIG_LIBDIR "/usr/lib/${FARMSIM_HOST_MULTIARCH}/pkgconfig:/usr/share/pkgconfig" CACHE STRING "")
