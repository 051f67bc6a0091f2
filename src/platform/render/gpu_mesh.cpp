/*
 * Uploads a mesh once into static buffers and draws it many times from an instance buffer the
 * caller supplies. The constructor records the mesh's own attributes in the vertex array; the
 * instance attributes get their source later, in bindWithInstances, which has to come before
 * drawInstanced. Creation, drawing and destruction all need the GL context to be current.
 */
#include "gpu_mesh.h"

namespace engine {

GpuMesh::GpuMesh(const MeshData& data) : mIndexCount(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, uv)));
    // Locations 3 to 7, the four matrix columns and the colour, advance once per instance instead
    // of once per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kAttribModel0 + i);
        glVertexAttribDivisor(kAttribModel0 + i, 1);
    }
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers the index buffer, so it is unbound first and that binding stays
    // intact.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &mIndexBuffer);
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteVertexArrays(1, &mVao);
}

void GpuMesh::bindWithInstances(GLuint instanceBuffer, std::size_t offset) const {
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column) {
        // The pointer call captures the buffer bound to GL_ARRAY_BUFFER. Column 2 starts 32 bytes
        // into each 80-byte record.
        glVertexAttribPointer(kAttribModel0 + column, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(InstanceData, color)));
}

void GpuMesh::drawInstanced(GLsizei instanceCount) const {
    glDrawElementsInstanced(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
}

}  // namespace engine
