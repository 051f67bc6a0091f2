# Cross-compiles for 64-bit ARM Linux with Debian's cross compiler and the arm64 (multiarch) packages.
# Test executables run under the user-mode emulator, so CTest and test discovery work unchanged.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FARMSIM_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${FARMSIM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FARMSIM_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${FARMSIM_TRIPLET})

# Libraries and CMake package files come from the arm64 packages only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${FARMSIM_TRIPLET} /usr/lib/${FARMSIM_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_PREFIX_PATH /usr/lib/${FARMSIM_TRIPLET}/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${FARMSIM_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/usr/${FARMSIM_TRIPLET})
