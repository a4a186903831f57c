#pragma once
// The small pieces of the letter-tracing scene: the worms the mole eats along
// a stroke, the "yum" pop left where one was eaten, the marker of a worm that
// wakes late, one segment of the mole's trail and the highlight of a
// stage-3 letter cell.
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Bounds.h"

namespace vl {
class Material;
class Sprite;
class SpriteRenderer;
class LineRenderer;
class Template;
}  // namespace vl

// The name of a stroke group, "LetterPoints_" and its number; -1 for any other name.
int StrokeNumber(const std::string& groupName);

// The lit dots of a stroke fade out and in three times in 1.2 s and end opaque.
vl::Routine BlinkMaterials(std::vector<std::shared_ptr<vl::Material>> materials);

class worm : public vl::Component {
public:
    static void Describe(vl::Describer<worm>& d);

    std::shared_ptr<vl::Template> miamPref;
    vl::Ref<vl::GameObject> taupe;
    float boundsX = 0.18f, boundsY = 0.21f, boundsZ = 0.41f;
    vl::Bounds theBounds;
    vl::Bounds theBounds2;
    bool taupeOnTop = false;
    bool foundIt = false;
    bool sleeping = false;
    std::shared_ptr<vl::Sprite> whiteSprite;

    void Start() override;
    void Update() override;
    vl::Routine startSleeping();
    vl::Routine BlinkPath(std::vector<std::shared_ptr<vl::Material>> materials);

private:
    void Eaten();
};

class miam : public vl::Component {
public:
    static void Describe(vl::Describer<miam>& d);
    float alphaColor = 1;
    vl::Ref<vl::SpriteRenderer> sprite;
    void Start() override;
    void LateUpdate() override;
};

class SleepyWorm : public vl::Component {
public:
    static void Describe(vl::Describer<SleepyWorm>& d);
    bool HasFrameWork() const override { return false; }
};

class LineRendererPref : public vl::Component {
public:
    static void Describe(vl::Describer<LineRendererPref>& d);

    std::vector<vl::Vector3> linePoints;
    vl::Ref<vl::LineRenderer> lineRenderer;
    float startWidth = 0.2f, endWidth = 0.2f;
    float threshold = 0.05f;
    int lineCount = 0;
    vl::Vector3 lastPos{3.40282347e+38f, 3.40282347e+38f, 3.40282347e+38f};

    void Awake() override;
    bool HasFrameWork() const override { return false; }
    void UpdateLine(const vl::Vector3& point);
    void SetLastPos(const vl::Vector3& point);
    void SetFirstPos(const vl::Vector3& point);
};

class HighlightMe : public vl::Component {
public:
    static void Describe(vl::Describer<HighlightMe>& d);

    bool hold = false;
    // Where a tap on the cell sends "CheckLetter" with the cell (the letter game).
    vl::Ref<vl::GameObject> checkTarget;

    void ChangeHighlight(bool isHl);
    // A cell holds a letter when its sprite or its text gives one.
    bool HasLetter() const;
    void OnMouseDown();
    void OnMouseUp();
    void OnMouseUpAsButton();
    bool HasFrameWork() const override { return false; }
};
