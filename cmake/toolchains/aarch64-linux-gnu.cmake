# Cross-compiles for 64-bit ARM Linux with Debian's cross compiler against an arm64 Debian root of its
# own (scripts/cross-arm64.sh makes it in build/arm64-root; FARMSIM_ARM64_ROOT names another), so the
# host's packages stay as they are. Test executables run under the user-mode emulator with that root
# as its library prefix, so CTest and test discovery work unchanged.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FARMSIM_TRIPLET aarch64-linux-gnu)

if(DEFINED ENV{FARMSIM_ARM64_ROOT})
  set(FARMSIM_ARM64_ROOT $ENV{FARMSIM_ARM64_ROOT})
else()
  get_filename_component(FARMSIM_ARM64_ROOT ${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-root ABSOLUTE)
endif()
if(NOT EXISTS ${FARMSIM_ARM64_ROOT}/usr/lib/${FARMSIM_TRIPLET})
  message(FATAL_ERROR "no arm64 root at ${FARMSIM_ARM64_ROOT}: scripts/cross-arm64.sh makes it")
endif()

set(CMAKE_C_COMPILER ${FARMSIM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FARMSIM_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${FARMSIM_TRIPLET})
set(CMAKE_SYSROOT ${FARMSIM_ARM64_ROOT})

# Libraries, headers and CMake package files come from the root only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH ${FARMSIM_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    ${FARMSIM_ARM64_ROOT}/usr/lib/${FARMSIM_TRIPLET}/pkgconfig:${FARMSIM_ARM64_ROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${FARMSIM_ARM64_ROOT})

# The root's own dynamic loader with the root's own C library: mixing the cross package's loader
# with another C library hangs the first thread a program starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;${FARMSIM_ARM64_ROOT})
