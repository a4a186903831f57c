/*
 * Turns a list of points into a flat ribbon in the x-y plane, one quad per segment plus optional
 * discs at the points. Drawing and bounds both start from WorldPoints, so local space and loop
 * closing are settled in one place. Width and colour are then blended by distance travelled, not
 * by point index.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

namespace vl {

VL_COMPONENT(LineRenderer)

void LineRenderer::Describe(Describer<LineRenderer>& d) {
    d.base<Renderer>();
    d.field("startWidth", &LineRenderer::startWidth);
    d.field("endWidth", &LineRenderer::endWidth);
    d.field("startColor", &LineRenderer::startColor);
    d.field("endColor", &LineRenderer::endColor);
    d.field("useWorldSpace", &LineRenderer::useWorldSpace);
    d.field("loop", &LineRenderer::loop);
    d.field("numCapVertices", &LineRenderer::numCapVertices);
    d.field("numCornerVertices", &LineRenderer::numCornerVertices);
    d.field("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int n) {
    // A negative count would turn into a huge size_t in the cast below.
    if (n < 0) n = 0;
    positions_.resize(static_cast<size_t>(n));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer :: point " + std::to_string(index) + " is outside the line's " +
                     std::to_string(positionCount()) + " points");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = positions_;
    if (!useWorldSpace) {
        Matrix4x4 m = transform()->localToWorldMatrix();
        for (auto& p : pts) p = m.MultiplyPoint(p);
    }
    // The repeated first point adds the closing segment; with two points it would only retrace the
    // line, so loop has no effect there.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

Bounds LineRenderer::bounds() const {
    auto pts = WorldPoints();
    if (pts.empty()) return Bounds(transform()->position(), {});
    Bounds b(pts[0], {});
    for (const auto& p : pts) b.Encapsulate(p);
    // Half the wider end: widths 0.1 and 0.3 give w = 0.15 and grow the x and y sizes by 0.3. The
    // ribbon has no thickness in z.
    float w = std::max(startWidth, endWidth) / 2;
    b.size += Vector3{w * 2, w * 2, 0};
    return b;
}

void LineRenderer::Draw(RenderContext& ctx) {
    auto pts = WorldPoints();
    if (pts.size() < 2) return;
    // Running length up to each point: (0,0), (3,0), (3,1) give 0, 3, 4, so widths 0.1 to 0.5 make
    // the middle point 0.4 wide.
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    // When all points coincide the length is 0; dividing by 1 instead keeps the blend at the start
    // values.
    float total = along.back() > 0 ? along.back() : 1.f;
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    auto widthAt = [&](size_t i) { return Mathf::LerpUnclamped(startWidth, endWidth, along[i] / total); };
    auto colorAt = [&](size_t i) { return Tinted(Color::Lerp(startColor, endColor, along[i] / total)); };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector3 d = pts[i + 1] - pts[i];
        Vector2 dir = Vector2(d.x, d.y).normalized();
        // A segment with no extent in x-y has no sideways direction to widen along.
        if (dir.sqrMagnitude() == 0) continue;
        Vector3 n(-dir.y, dir.x, 0);
        float w0 = widthAt(i) / 2, w1 = widthAt(i + 1) / 2;
        Color c0 = colorAt(i), c1 = colorAt(i + 1);
        // Taken from the vertex count rather than i, since skipped segments add no vertices.
        int base = static_cast<int>(v.size());
        v.push_back({pts[i] - n * w0, c0, {0, 0}});
        v.push_back({pts[i] + n * w0, c0, {0, 1}});
        v.push_back({pts[i + 1] + n * w1, c1, {1, 1}});
        v.push_back({pts[i + 1] - n * w1, c1, {1, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Matrix4x4 identity;
    ctx.DrawTriangles(ctx.White(), identity, v, idx);
    // Discs fill the gaps at the joins and round the ends.
    for (size_t i = 0; i < pts.size(); ++i) {
        // In a closed loop the repeated point counts as an end, so the seam follows
        // numCapVertices.
        bool end = i == 0 || i + 1 == pts.size();
        if ((end && numCapVertices <= 0) || (!end && numCornerVertices <= 0)) continue;
        ctx.DrawDisc(identity, {pts[i].x, pts[i].y}, widthAt(i) / 2, colorAt(i));
    }
}

}  // namespace vl
