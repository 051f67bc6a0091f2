#pragma once
// The one include for OpenGL. Desktop builds load GL through libepoxy (it works on GLX and EGL
// contexts, core and ES); the Android build uses the ES 3 headers directly. Code above this line
// keeps to the subset that OpenGL 3.3 core and OpenGL ES 3.0 share.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <cstdint>

namespace engine {

// A byte offset into the bound buffer, as glVertexAttribPointer takes it.
inline const void* byteOffset(std::size_t offset) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)); }

}  // namespace engine
