/*
 * Blends sampled animation curves into one value per object, property and component, then writes
 * the results to the scene. Apply first walks all samples, gathering weighted sums and
 * heaviest-clip winners in two maps without touching an object, and only then writes. Clips that
 * drive the same thing therefore meet in one map entry, wherever they stand in the list. Blended
 * values go out before sprites and active states, through helpers that pick the matching component
 * on the object.
 */
#include "platform/anim/ClipSampler.h"

#include <map>
#include <tuple>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace vl {
namespace {

using Key = std::tuple<GameObject*, int, int, std::string, std::string>;

struct Channel {
    // The map keeps layers in ascending order, which Apply relies on to lay higher layers over
    // lower ones.
    std::map<int, std::pair<float, float>> layers;  // layer -> (sum of weights, weighted sum)
};

struct Discrete {
    // Lower than any weight Apply lets through, so the first usable sample takes the entry.
    float weight = -1;
    std::string text;
    float number = 0;
};

// The first component found in this order speaks for the whole object; white is returned when
// there is none.
Color GetColor(GameObject* g) {
    if (auto* s = g->GetComponent<SpriteRenderer>()) return s->color;
    if (auto* t = g->GetComponent<TextMesh>()) return t->color;
    if (auto* w = g->GetComponent<UIWidget>()) return w->color;
    if (auto* l = g->GetComponent<LineRenderer>()) return l->startColor;
    return Color::white();
}

// Writes to every kind of component present, not just the one GetColor read, so a sprite and a
// text on the same object end up with one colour.
void SetColor(GameObject* g, const Color& c) {
    if (auto* s = g->GetComponent<SpriteRenderer>()) s->color = c;
    if (auto* t = g->GetComponent<TextMesh>()) t->color = c;
    for (auto* w : g->GetComponents<UIWidget>()) w->color = c;
    if (auto* l = g->GetComponent<LineRenderer>()) l->startColor = l->endColor = c;
}

float Get(GameObject* g, ClipProperty p, int comp) {
    Transform* t = g->transform();
    auto pick = [comp](const Vector3& v) { return comp == 0 ? v.x : comp == 1 ? v.y : v.z; };
    switch (p) {
        case ClipProperty::LocalPosition: return pick(t->localPosition());
        case ClipProperty::LocalEuler: {
            float a = pick(t->localEulerAngles());
            // Maps angles above 180 to negative ones so blends take the short way: 350 becomes
            // -10, and half way to 10 is 0 rather than 180.
            return a > 180 ? a - 360 : a;
        }
        case ClipProperty::LocalScale: return pick(t->localScale());
        case ClipProperty::Color: {
            Color c = GetColor(g);
            return comp == 0 ? c.r : comp == 1 ? c.g : comp == 2 ? c.b : c.a;
        }
        case ClipProperty::Alpha:
            if (auto* panel = g->GetComponent<UIPanel>()) return panel->alpha;
            return GetColor(g).a;
        default: return 0;
    }
}

void Set(GameObject* g, ClipProperty p, int comp, const std::string& type, const std::string& field, float v) {
    Transform* t = g->transform();
    // Replaces one component and keeps the others at their current values, since each component
    // arrives in its own call.
    auto with = [comp, v](Vector3 x) {
        (comp == 0 ? x.x : comp == 1 ? x.y : x.z) = v;
        return x;
    };
    switch (p) {
        case ClipProperty::LocalPosition: t->SetLocalPosition(with(t->localPosition())); break;
        case ClipProperty::LocalEuler: {
            Vector3 e = t->localEulerAngles();
            t->SetLocalEulerAngles(with(e));
            break;
        }
        case ClipProperty::LocalScale: t->SetLocalScale(with(t->localScale())); break;
        case ClipProperty::Color: {
            Color c = GetColor(g);
            (comp == 0 ? c.r : comp == 1 ? c.g : comp == 2 ? c.b : c.a) = v;
            SetColor(g, c);
            break;
        }
        case ClipProperty::Alpha: {
            // A panel's own alpha takes precedence, as in Get; the colours on the same object then
            // stay as they are.
            if (auto* panel = g->GetComponent<UIPanel>()) { panel->alpha = v; break; }
            Color c = GetColor(g);
            c.a = v;
            SetColor(g, c);
            break;
        }
        case ClipProperty::Field: {
            Component* c = g->GetComponent(type);
            // The field is looked up by name at each write. A missing component, type or field
            // logs a warning and leaves the object unchanged.
            const FieldInfo* f = c && c->type() ? c->type()->FindField(field) : nullptr;
            if (!f) {
                Log::Warning("ClipSampler :: " + g->name() + " has no number field " + type + "." + field);
                break;
            }
            FieldContext ctx{"clip", g->name()};
            f->read(c, nlohmann::json(v), ctx);
            break;
        }
        default: break;
    }
}

void SetSprite(GameObject* g, const std::string& name) {
    if (auto* s = g->GetComponent<SpriteRenderer>()) {
        if (s->atlas()) s->SetSpriteByName(name);
        else s->SetEmoji(name);
    }
    if (auto* u = g->GetComponent<UISprite>()) u->SetSpriteName(name);
}

}  // namespace

void ClipSampler::Apply(GameObject* root, const std::vector<ClipSample>& samples) {
    if (!root || !root->alive()) return;
    std::map<Key, Channel> channels;
    std::map<Key, Discrete> discrete;
    for (const ClipSample& s : samples) {
        if (!s.clip || s.weight <= 0) continue;
        for (const ClipCurve& c : s.clip->curves) {
            GameObject* target = root;
            if (!c.path.empty()) {
                Transform* t = root->transform()->Find(c.path);
                // A path with no match under the root skips this curve only; the clip's other
                // curves still apply.
                if (!t) continue;
                target = t->gameObject();
            }
            Key k{target, static_cast<int>(c.property), c.component, c.typeName, c.fieldName};
            if (c.property == ClipProperty::Sprite || c.property == ClipProperty::Active) {
                Discrete& d = discrete[k];
                // On equal weights the earlier sample keeps the entry.
                if (s.weight <= d.weight) continue;
                d.weight = s.weight;
                if (c.property == ClipProperty::Active) {
                    d.number = c.curve.Evaluate(s.time);
                } else {
                    d.text.clear();
                    // Picks the last step at or before the sample time, which needs steps in time
                    // order. With steps at 0, 0.1 and 0.2, time 0.15 gives the second name. Before
                    // the first step its name is used anyway, and the small tolerance absorbs
                    // rounding at a step's exact time.
                    for (const auto& [t, n] : c.steps)
                        if (t <= s.time + 1e-6f || d.text.empty()) d.text = n;
                }
                continue;
            }
            auto& layer = channels[k].layers[s.layer];
            layer.first += s.weight;
            layer.second += s.weight * c.curve.Evaluate(s.time);
        }
    }
    for (auto& [k, ch] : channels) {
        GameObject* g = std::get<0>(k);
        if (!g->alive()) continue;
        auto prop = static_cast<ClipProperty>(std::get<1>(k));
        int comp = std::get<2>(k);
        // Blending starts from what the object holds now. Fields are not read back and start from
        // 0, so a lone clip with value 10 at weight 0.5 writes 5.
        float result = prop == ClipProperty::Field ? 0.f : Get(g, prop, comp);
        for (auto& [layer, sums] : ch.layers) {
            if (sums.first <= 0) continue;
            float v = sums.second / sums.first;
            // Weights 1 and 1 with values 4 and 8 give sums 2 and 12, so v is 6 and the capped
            // factor 1 replaces the result. A higher layer with value 10 at weight 0.5 then moves
            // 6 to 8.
            result = Mathf::LerpUnclamped(result, v, std::min(1.f, sums.first));
        }
        Set(g, prop, comp, std::get<3>(k), std::get<4>(k), result);
    }
    for (auto& [k, d] : discrete) {
        GameObject* g = std::get<0>(k);
        if (!g->alive()) continue;
        if (static_cast<ClipProperty>(std::get<1>(k)) == ClipProperty::Active) {
            bool on = d.number >= 0.5f;
            // SetActive is called only on a real change.
            if (g->activeSelf() != on) g->SetActive(on);
        } else if (!d.text.empty()) {
            SetSprite(g, d.text);
        }
    }
}

}  // namespace vl
