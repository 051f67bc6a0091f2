#include "box_overlap.h"

#include <cmath>

namespace engine {

namespace {

// Edge-edge axes of nearly parallel edges have a near-zero length; this keeps their test from
// declaring a separation that rounding made up.
constexpr btScalar kParallel = btScalar(1e-6);

bool isIdentity(const btMatrix3x3& m) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (m[i][j] != (i == j ? btScalar(1) : btScalar(0))) return false;
        }
    }
    return true;
}

// How far inside A's half extents B's centre must lie for the boxes to overlap whatever B's size and
// turn: short of the faces by a thousandth, far more than the tests' rounding could make up.
constexpr btScalar kWellInside = btScalar(0.999);

}  // namespace

bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB) {
    const btMatrix3x3& basisA = poseA.getBasis();
    const btMatrix3x3& basisB = poseB.getBasis();
    const btVector3 axesA[3] = {basisA.getColumn(0), basisA.getColumn(1), basisA.getColumn(2)};
    const btVector3 offset = poseB.getOrigin() - poseA.getOrigin();

    btScalar r[3][3], absR[3][3];  // B's axes in A's frame
    btScalar t[3];                 // B's centre in A's frame
    // A field cell is seldom turned: then B's axes in A's frame are A's axes read across, the very
    // numbers the dot products give (their other terms are products with zero).
    const bool unturnedB = isIdentity(basisB);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = unturnedB ? axesA[i][j] : axesA[i].dot(basisB.getColumn(j));
            absR[i][j] = std::fabs(r[i][j]);
        }
        t[i] = offset.dot(axesA[i]);
    }
    // B's centre well inside A: no axis can separate them, as the tests below would find.
    if (std::fabs(t[0]) < halfA[0] * kWellInside && std::fabs(t[1]) < halfA[1] * kWellInside && std::fabs(t[2]) < halfA[2] * kWellInside) {
        return true;
    }
    // A separation as wide as the two reaches (faces that only touch) counts as apart.
    for (int i = 0; i < 3; ++i) {
        const btScalar reachB = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::fabs(t[i]) >= halfA[i] + reachB) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar reachA = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(distance) >= reachA + halfB[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reachA = halfA[i1] * (absR[i2][j] + kParallel) + halfA[i2] * (absR[i1][j] + kParallel);
            const btScalar reachB = halfB[j1] * (absR[i][j2] + kParallel) + halfB[j2] * (absR[i][j1] + kParallel);
            const btScalar distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(distance) >= reachA + reachB) return false;
        }
    }
    return true;
}

}  // namespace engine
