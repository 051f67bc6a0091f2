#pragma once
// A mesh in GPU buffers, with the per-instance attributes (model matrix and colour) laid out for
// instanced drawing. The instance data itself lives in the pass that draws (one stream per frame).
#include <cstddef>

#include "gl.h"
#include "mesh_data.h"

namespace engine {

// Vertex attribute locations shared by the mesh shaders.
enum VertexAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribModel0 = 3,  // four columns: 3..6
    kAttribColor = 7,
};

// The per-instance record the mesh passes stream: a column-major model matrix and a colour.
struct InstanceData {
    float model[16];
    float color[4];
};

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the vertex array and points the instance attributes at `instanceBuffer` from `byteOffset`.
    void bindWithInstances(GLuint instanceBuffer, std::size_t byteOffset) const;
    void drawInstanced(GLsizei instanceCount) const;
    std::size_t triangleCount() const { return static_cast<std::size_t>(mIndexCount) / 3; }
    // Foliage (crop tufts) is drawn double-sided, swaying, darker toward its base, lit at its
    // vertices and in its instance colour alone (a material's texture is not read).
    bool foliage() const { return mFoliage; }
    void setFoliage(bool on) { mFoliage = on; }

private:
    GLuint mVao = 0;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
    GLsizei mIndexCount = 0;
    bool mFoliage = false;
};

}  // namespace engine
