#pragma once
// Triangles built by code: vertices, triangles (three indices each),
// texture coordinates and optional vertex colours.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace vl {

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector3> normals;

    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // False (and logged) when an index is out of range or the counts do not match.
    bool IsValid() const;

    // A unit quad centred on the origin, uv 0..1.
    static std::shared_ptr<Mesh> Quad();

private:
    Bounds bounds_;
};

}  // namespace vl
