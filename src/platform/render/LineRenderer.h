#pragma once
// A line through points, its width going from `startWidth` to `endWidth`
// and its colour from `startColor` to `endColor` along its length. Points
// are world positions unless `useWorldSpace` is off. Round ends and joins
// when `numCapVertices` / `numCornerVertices` are above 0.
#include <vector>

#include "platform/render/Renderer.h"

namespace vl {

class LineRenderer : public Renderer {
public:
    static void Describe(Describer<LineRenderer>& d);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    int numCapVertices = 0;
    int numCornerVertices = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; removed points are dropped from the end.
    void SetPositionCount(int n);
    // Out-of-range indices are ignored (and read as zero).
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions_ = ps; }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
    void SetColors(const Color& start, const Color& end) { startColor = start; endColor = end; }

    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> positions_;
};

}  // namespace vl
