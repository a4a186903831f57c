/*
 * Holds the small components of the tracing scene. A worm watches for the mole; when the last worm
 * of a stroke is eaten, it lights the dots of the next stroke, wakes that stroke's worms and
 * blinks the path. Strokes are tied together by the number in their group names, read by
 * StrokeNumber. The other pieces work apart from this: miam is a short effect that removes itself,
 * LineRendererPref grows a drawn line, and HighlightMe lights a letter cell and reports taps on it
 * as CheckLetter.
 */
#include "exercises/tracing/TracingPieces.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

using namespace vl;

namespace {
constexpr const char* kAtlas = "Sprites/AtlasMoleGame";
// A lit dot has the name of its plain sprite plus this ending; worm::Eaten appends it to light a
// dot and cuts it off to put the dot out.
constexpr const char* kLit = "_yellow";

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap on a shorter name.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

// The whole name must match: "LetterPoints_12" gives 12, while "LetterPoints_" gives -1. At most 6
// digits are accepted, so std::stoi cannot overflow.
int StrokeNumber(const std::string& name) {
    static const std::regex pattern("LetterPoints_([0-9]+)");
    std::smatch m;
    if (!std::regex_match(name, m, pattern) || m[1].length() > 6) return -1;
    return std::stoi(m[1]);
}

// The list is taken by value because the routine outlives its caller's variables. Ten steps down
// and ten up make one dip, so 60 steps give three dips and end near full alpha.
Routine BlinkMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Steps of 0.1 every 0.02 s, counted on game time: frames longer than a
    // step take as many steps as are due, so the blink lasts 1.2 s at any rate.
    float alpha = 1;
    bool falling = true;
    double elapsed = 0;
    int done = 0;
    while (done < 60) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        // The small addend keeps a time just under a multiple of 0.02 from losing a step. After a
        // first frame of 0.05 s two steps are due, and at 0.1 s five.
        int due = std::min(60, static_cast<int>(elapsed / 0.02 + 1e-6));
        for (; done < due; ++done) {
            alpha += falling ? -0.1f : 0.1f;
            // Adding 0.1 in floats does not land exactly on 0 or 1, so the turning points have a
            // margin and the alpha is clamped below.
            if (alpha <= 0.001f) falling = false;
            if (alpha >= 0.999f) falling = true;
        }
        for (const auto& m : materials) {
            Color c = m->color();
            c.a = std::clamp(alpha, 0.f, 1.f);
            m->SetColor(c);
        }
    }
}

// ---- worm ----

void worm::Describe(Describer<worm>& d) {
    d.field("miamPref", &worm::miamPref);
    d.field("boundsX", &worm::boundsX);
    d.field("boundsY", &worm::boundsY);
    d.field("boundsZ", &worm::boundsZ);
    d.field("taupeOnTop", &worm::taupeOnTop);
    d.message("startSleeping", &worm::startSleeping);
}
VL_COMPONENT(worm)

void worm::Start() {
    taupe = GameObject::FindWithTag("Taupe");
    Vector3 p = transform()->position();
    // Both boxes are set around the worm's place at Start and do not follow it if it moves later.
    theBounds = Bounds(p, Vector3{boundsX, boundsY, boundsZ} * 2.f);
    theBounds2 = Bounds(p, Vector3{0.15f, 0.15f, 5.71f} * 2.f);
    if (auto* r = GetComponent<SpriteRenderer>()) whiteSprite = r->sprite();
    foundIt = false;
}

void worm::Update() {
    // A sleeping worm can't be eaten, and Update does not switch on the renderer that
    // startSleeping has hidden.
    if (sleeping) return;
    GameObject* mole = taupe.get();
    if (mole && !foundIt && theBounds.Contains(mole->transform()->position())) Eaten();
    if (taupeOnTop)
        if (auto* r = GetComponent<SpriteRenderer>())
            r->SetEnabled(foundIt || !mole || !theBounds2.Contains(mole->transform()->position()));
}

// foundIt is set first, so Update calls this once per worm and the count below can tell eaten
// worms from waiting ones.
void worm::Eaten() {
    foundIt = true;
    GameObject* group = gameObject()->parentObject();
    // Only the worms still waiting count: one eaten in this very frame is
    // destroyed but stays listed until the end-of-frame sweep.
    int left = 0;
    if (group)
        for (GameObject* c : group->childObjects()) {
            if (c->name() != "worm" || !c->alive()) continue;
            auto* w = c->GetComponent<worm>();
            // This worm counts itself although foundIt is already set, so the last one sees
            // exactly 1: with three worms the calls see 3, 2 and 1.
            if (c == gameObject() || !w || !w->foundIt) ++left;
        }
    std::vector<std::shared_ptr<Material>> lit;
    int n = group ? StrokeNumber(group->name()) : -1;
    // Just the last worm of a numbered stroke passes on to the next; any other is simply removed
    // further down.
    if (left == 1 && n >= 0 && group->parentObject()) {
        auto atlas = Resources::Load<SpriteAtlas>(kAtlas);
        auto find = [&](const std::string& name) { return atlas ? atlas->GetSprite(name) : nullptr; };
        for (GameObject* g : group->parentObject()->childObjects()) {
            int k = StrokeNumber(g->name());
            if (k < 0) continue;
            for (GameObject* c : g->childObjects()) {
                auto* r = c->GetComponent<SpriteRenderer>();
                bool dot = c->name() != "worm" && r && r->sprite();
                // The stroke after this one is lit and its worms are switched on, while lit dots
                // of all other strokes go back to plain. After the final stroke no number matches,
                // so lit stays empty.
                if (k == n + 1) {
                    if (dot) {
                        if (auto s = find(r->spriteName() + kLit)) {
                            r->SetSprite(s);
                            lit.push_back(r->material());
                        }
                    } else {
                        c->SetActive(true);
                        // The routine is started on the sleeping worm itself, as this one is about
                        // to be destroyed.
                        if (c->GetComponent<SleepyWorm>())
                            if (auto* w = c->GetComponent<worm>()) w->StartRoutine(w->startSleeping(), "startSleeping");
                    }
                } else if (dot && c->name() != "worm" && EndsWith(r->spriteName(), kLit)) {
                    const std::string& name = r->spriteName();
                    if (auto s = find(name.substr(0, name.size() - std::string(kLit).size()))) r->SetSprite(s);
                }
            }
        }
    }
    if (miamPref) {
        Vector3 p = transform()->position();
        Object::Instantiate(*miamPref, Vector3{p.x, p.y, p.z - 3}, nullptr);
    }
    // With no path to blink the worm can go at once. Otherwise it has to stay alive to run
    // BlinkPath, so it is made transparent and destroyed after the blink.
    if (lit.empty()) {
        Object::Destroy(gameObject());
        return;
    }
    if (auto* r = GetComponent<SpriteRenderer>()) {
        auto m = r->material();
        Color c = m->color();
        c.a = 0;
        m->SetColor(c);
    }
    StartRoutine(BlinkPath(std::move(lit)), "BlinkPath");
}

Routine worm::BlinkPath(std::vector<std::shared_ptr<Material>> materials) {
    co_await BlinkMaterials(std::move(materials));
    Object::Destroy(gameObject());
}

// Hides the worm for 1 s. The renderer is looked up again after the wait and not held across it.
Routine worm::startSleeping() {
    sleeping = true;
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetEnabled(false);
    co_await Wait(1);
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetEnabled(true);
    sleeping = false;
}

// ---- miam ----

void miam::Describe(Describer<miam>& d) { d.field("sprite", &miam::sprite); }
VL_COMPONENT(miam)

void miam::Start() {
    if (!sprite) sprite = GetComponentInChildren<SpriteRenderer>();
    transform()->SetLocalScale({0, 0, 1});
    alphaColor = 1;
    // The effect removes itself after 2 s, so whoever creates it need not keep track of it.
    Object::Destroy(gameObject(), 2);
}

void miam::LateUpdate() {
    Vector3 s = transform()->localScale();
    float k = std::min(1.f, 4.f * Time::deltaTime);
    transform()->SetLocalScale(s + (Vector3{0.5f, 0.5f, 1} - s) * k);
    // The fade goes by frames and not by time: from 1 it takes about 66 frames to reach 0.01, or
    // 1.1 s at 60 frames a second. The growth towards 0.5 above does follow game time.
    if (alphaColor > 0.01f) alphaColor -= 0.015f;
    if (sprite) sprite->color = Color{1, 1, 1, alphaColor};
}

// ---- SleepyWorm ----

void SleepyWorm::Describe(Describer<SleepyWorm>&) {}
VL_COMPONENT(SleepyWorm)

// ---- LineRendererPref ----

void LineRendererPref::Describe(Describer<LineRendererPref>& d) {
    d.field("startWidth", &LineRendererPref::startWidth);
    d.field("endWidth", &LineRendererPref::endWidth);
    d.field("threshold", &LineRendererPref::threshold);
    d.message("UpdateLine", &LineRendererPref::UpdateLine);
    d.message("SetLastPos", &LineRendererPref::SetLastPos);
    d.message("SetFirstPos", &LineRendererPref::SetFirstPos);
}
VL_COMPONENT(LineRendererPref)

void LineRendererPref::Awake() { lineRenderer = GetComponent<LineRenderer>(); }

// Adds a point once it lies farther than threshold from the last one taken, which keeps tiny
// movements out of the line.
void LineRendererPref::UpdateLine(const Vector3& point) {
    if (Vector3::Distance(lastPos, point) <= threshold) return;
    lastPos = point;
    linePoints.push_back(point);
    if (!lineRenderer) return;
    lineRenderer->SetWidth(startWidth, endWidth);
    lineRenderer->SetPositionCount(static_cast<int>(linePoints.size()));
    // lineCount is the number of points already handed to the renderer, so just the new ones are
    // sent. Points gathered without a renderer stay in linePoints.
    for (int i = lineCount; i < static_cast<int>(linePoints.size()); ++i) lineRenderer->SetPosition(i, linePoints[i]);
    lineCount = static_cast<int>(linePoints.size());
}

// Moves the drawn end alone; linePoints and lastPos keep the recorded point, so the threshold is
// still measured from there. UpdateLine does not send the old end again, so the moved position
// stays.
void LineRendererPref::SetLastPos(const Vector3& point) {
    if (lineCount >= 1 && lineRenderer) lineRenderer->SetPosition(lineCount - 1, point);
}

void LineRendererPref::SetFirstPos(const Vector3& point) {
    if (lineCount >= 1 && lineRenderer) lineRenderer->SetPosition(0, point);
}

// ---- HighlightMe ----

void HighlightMe::Describe(Describer<HighlightMe>& d) {
    d.field("hold", &HighlightMe::hold);
    d.field("checkTarget", &HighlightMe::checkTarget);
    d.message("ChangeHighlight", &HighlightMe::ChangeHighlight);
    d.message("OnMouseDown", &HighlightMe::OnMouseDown);
    d.message("OnMouseUp", &HighlightMe::OnMouseUp);
    d.message("OnMouseUpAsButton", &HighlightMe::OnMouseUpAsButton);
}
VL_COMPONENT(HighlightMe)

bool HighlightMe::HasLetter() const {
    // If the cell has a TextMesh, its text alone decides, and an empty text means no letter even
    // when a sprite is present.
    if (auto* t = gameObject()->GetComponentInChildren<TextMesh>()) return !t->text.empty();
    auto* r = gameObject()->GetComponentInChildren<SpriteRenderer>();
    return r && r->sprite() && !r->spriteName().empty();
}

void HighlightMe::ChangeHighlight(bool isHl) {
    auto* r = gameObject()->GetComponentInChildren<SpriteRenderer>();
    // An emptied cell (going back from stage 3, or a missing sprite) has no letter to light.
    if (!r || !r->sprite() || r->spriteName().empty()) return;
    char c = r->spriteName()[0];
    bool capital = c == static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The first character of the sprite name gives both folder and file: "A" lit is
    // Sprites/MajHl/A, and "a" unlit is Sprites/Min/a.
    std::string key = std::string(capital ? "Sprites/Maj" : "Sprites/Min") + (isHl ? "Hl" : "") + "/" + c;
    r->SetSprite(Resources::Load<Sprite>(key));
}

void HighlightMe::OnMouseDown() {
    if (HasLetter()) ChangeHighlight(true);
}

void HighlightMe::OnMouseUp() {
    // hold is set by CheckLetter on a right answer, so releasing the button does not put out a
    // found letter.
    if (!hold && HasLetter()) ChangeHighlight(false);
}

void HighlightMe::OnMouseUpAsButton() {
    // The cell sends itself along, since CheckLetter reads the letter from it and lights it if it
    // is right.
    if (checkTarget && HasLetter()) checkTarget->SendMessage("CheckLetter", Value(gameObject()));
}
