/*
 * Computes and checks what depends on a mesh's public arrays. Nothing here reacts to edits of
 * those arrays, so code that changes the vertices must recalculate normals and bounds itself, as
 * Quad does once its arrays are filled.
 */
#include "platform/render/Mesh.h"

namespace vl {

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    bounds_ = {};
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= static_cast<int>(vertices.size()) || b >= static_cast<int>(vertices.size()) ||
            c >= static_cast<int>(vertices.size()))
            continue;
        // The cross product is left unnormalised: its length grows with the triangle's area, so
        // larger triangles weigh more in a shared vertex's normal.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = n.normalized();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) { bounds_ = {}; return; }
    bounds_ = Bounds(vertices[0], {});
    for (const auto& v : vertices) bounds_.Encapsulate(v);
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Wound so that the normals face -z: for 0, 2, 1 the cross product of (1,1,0) and (1,0,0) is
    // (0,0,-1).
    m->triangles = {0, 2, 1, 0, 3, 2};
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace vl
