#include "round_overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Point2 {
    btScalar x, y;
};

// A box cut to a slab: its eight corners and each of its twelve edges crossing each plane once.
constexpr int kMaxCutPoints = 8 + 12 * 2;

btScalar cross(const Point2& o, const Point2& a, const Point2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The squared distance from the origin to the segment from a to b.
btScalar segmentDistance2(const Point2& a, const Point2& b) {
    const btScalar dx = b.x - a.x, dy = b.y - a.y;
    const btScalar length2 = dx * dx + dy * dy;
    btScalar s = length2 > 0 ? -(a.x * dx + a.y * dy) / length2 : 0;
    s = std::clamp(s, btScalar(0), btScalar(1));
    const btScalar px = a.x + s * dx, py = a.y + s * dy;
    return px * px + py * py;
}

// The squared distance from the origin to the convex hull of `points` (0 inside it), at most
// kMaxCutPoints of them. Sorts `points`.
btScalar hullDistance2(Point2* points, int count) {
    std::sort(points, points + count, [](const Point2& a, const Point2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain, counter-clockwise, without collinear points.
    Point2 hull[kMaxCutPoints + 1];
    int size = 0;
    for (int i = 0; i < count; ++i) {
        while (size >= 2 && cross(hull[size - 2], hull[size - 1], points[i]) <= 0) --size;
        hull[size++] = points[i];
    }
    for (int i = count - 2, lower = size + 1; i >= 0; --i) {
        while (size >= lower && cross(hull[size - 2], hull[size - 1], points[i]) <= 0) --size;
        hull[size++] = points[i];
    }
    if (size > 1) --size;  // the last point is the first again
    if (size == 1) return hull[0].x * hull[0].x + hull[0].y * hull[0].y;
    const Point2 origin{0, 0};
    bool inside = size >= 3;
    btScalar nearest = BT_LARGE_FLOAT;
    for (int i = 0; i < size; ++i) {
        const Point2& a = hull[i];
        const Point2& b = hull[(i + 1) % size];
        if (cross(a, b, origin) < 0) inside = false;
        nearest = std::min(nearest, segmentDistance2(a, b));
    }
    return inside ? 0 : nearest;
}

}  // namespace

bool sphereBoxOverlap(const btVector3& centre, btScalar radius, const btVector3& half, const btTransform& box) {
    const btVector3 p = box.invXform(centre);
    btScalar distance2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar outside = std::abs(p[i]) - half[i];
        if (outside > 0) distance2 += outside * outside;
    }
    return distance2 < radius * radius;
}

// The squared distance from the segment to the box is a sum of one convex piecewise quadratic per
// axis, in the segment's parameter; between the points where the segment crosses a face's plane it is
// one quadratic, whose least value on that stretch is found exactly.
bool capsuleBoxOverlap(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& half, const btTransform& box) {
    const btVector3 from = box.invXform(a);
    const btVector3 along = box.invXform(b) - from;
    btScalar cuts[8] = {0, 1};
    int cutCount = 2;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0) continue;
        for (const btScalar face : {-half[i], half[i]}) {
            const btScalar s = (face - from[i]) / along[i];
            if (s > 0 && s < 1) cuts[cutCount++] = s;
        }
    }
    std::sort(cuts, cuts + cutCount);
    const btScalar limit = radius * radius;
    for (int k = 0; k + 1 < cutCount; ++k) {
        const btScalar s0 = cuts[k], s1 = cuts[k + 1];
        const btScalar middle = (s0 + s1) / 2;
        // On this stretch: distance² = qa s² + qb s + qc.
        btScalar qa = 0, qb = 0, qc = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = from[i] + middle * along[i];
            btScalar offset;  // the axis term is (offset + s along)² outside the slab, 0 inside
            if (x > half[i]) {
                offset = from[i] - half[i];
            } else if (x < -half[i]) {
                offset = from[i] + half[i];
            } else {
                continue;
            }
            qa += along[i] * along[i];
            qb += 2 * offset * along[i];
            qc += offset * offset;
        }
        // With no term (qa 0) the stretch lies inside every slab and the distance is constant.
        const btScalar s = qa > 0 ? std::clamp(-qb / (2 * qa), s0, s1) : s0;
        if ((qa * s + qb) * s + qc < limit) return true;
    }
    return false;
}

// The cylinder meets the box where the box, cut to the slab between the cylinder's end planes, comes
// closer to the axis than the radius. Seen along the axis, that cut box is the convex hull of its
// corners inside the slab and the points where its edges cross the end planes.
bool cylinderBoxOverlap(const btVector3& centre, const btVector3& axis, btScalar radius, btScalar halfHeight, const btVector3& half,
                        const btTransform& box) {
    btVector3 across, across2;
    btPlaneSpace1(axis, across, across2);
    const btVector3 offset = box.getOrigin() - centre;
    const btMatrix3x3& basis = box.getBasis();
    // The box's centre and its three half-edge vectors in the cylinder's frame (along, across, across2).
    btVector3 edge[3];
    for (int j = 0; j < 3; ++j) {
        const btVector3 e = basis.getColumn(j) * half[j];
        edge[j] = btVector3(axis.dot(e), across.dot(e), across2.dot(e));
    }
    const btVector3 middle(axis.dot(offset), across.dot(offset), across2.dot(offset));
    btVector3 corners[8];
    btScalar lowest = BT_LARGE_FLOAT, highest = -BT_LARGE_FLOAT;
    for (int k = 0; k < 8; ++k) {
        corners[k] = middle + edge[0] * ((k & 1) ? 1 : -1) + edge[1] * ((k & 2) ? 1 : -1) + edge[2] * ((k & 4) ? 1 : -1);
        lowest = std::min(lowest, corners[k].x());
        highest = std::max(highest, corners[k].x());
    }
    // Sharing volume needs a stretch of the box strictly between the end planes.
    if (std::max(lowest, -halfHeight) >= std::min(highest, halfHeight)) return false;

    Point2 points[kMaxCutPoints];
    int count = 0;
    for (int k = 0; k < 8; ++k) {
        const btVector3& c = corners[k];
        if (std::abs(c.x()) <= halfHeight) points[count++] = {c.y(), c.z()};
        for (int j = 0; j < 3; ++j) {
            const int other = k | (1 << j);
            if (other == k) continue;
            const btVector3& d = corners[other];
            for (const btScalar plane : {-halfHeight, halfHeight}) {
                if ((c.x() - plane) * (d.x() - plane) >= 0) continue;
                const btScalar s = (plane - c.x()) / (d.x() - c.x());
                points[count++] = {c.y() + s * (d.y() - c.y()), c.z() + s * (d.z() - c.z())};
            }
        }
    }
    return hullDistance2(points, count) < radius * radius;
}

}  // namespace engine
