/*
 * Gathers, for each camera, the live renderers and whatever the registered world sources add into
 * one keyed list, sorts it, and lets each drawable draw itself. One RenderContext serves the whole
 * frame, so its clip, view and tint are set again for each camera before that camera's list is
 * drawn. Particles move on after the routines, ahead of drawing.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/scene/Resources.h"

namespace vl {
namespace {
// Allocated once and never freed, so sources can be added during static initialisation in any
// order.
std::vector<RenderSystem::WorldSource>& Sources() {
    static auto* s = new std::vector<RenderSystem::WorldSource>();
    return *s;
}
}  // namespace

VL_ENGINE_SYSTEM(RenderSystem, 100)

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    auto build = Resources::LoadText("build");
    if (!build) return;
    // Parsing without exceptions turns malformed text into a value that is not an object, which
    // leaves the existing layers as they are.
    auto doc = nlohmann::json::parse(build->text(), nullptr, false);
    if (doc.is_object() && doc.contains("sortingLayers") && doc["sortingLayers"].is_array())
        for (const auto& l : doc["sortingLayers"])
            if (l.is_string()) SortingLayer::Define(l.get<std::string>());
}

void RenderSystem::AddWorldSource(WorldSource source) { Sources().push_back(std::move(source)); }

void RenderSystem::OnAfterRoutines() { ParticleSystem::TickAll(Time::deltaTime); }

double RenderSystem::SecondsUntilWork() const {
    // A stopped emitter still counts as work until its last particle is gone.
    for (const ParticleSystem* ps : ParticleSystem::All())
        if (ps->isPlaying() || ps->particleCount() > 0) return 0;
    return kNoWork;
}

void RenderSystem::SetCameraView(RenderContext& ctx, const Camera& cam) {
    Rect pr = cam.pixelRect();
    // Flips the y origin from bottom to top: on a 600 pixel high target, a rectangle at y 0 with
    // height 200 starts at 400.
    Rect vp(pr.x, static_cast<float>(ctx.height()) - pr.y - pr.height, pr.width, pr.height);
    const float zoom = Camera::NarrowScreenZoom();
    // An orthographic size is half the visible height: 800 pixels with size 5 and zoom 1 give 80
    // pixels per unit. The lower bound prevents a division by zero.
    float ppu = cam.orthographic ? vp.height / (2 * std::max(cam.orthographicSize * zoom, 1e-4f)) : vp.height / (2 * zoom);
    float focal = cam.orthographic ? 1.f : 1.f / std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    ctx.SetView(cam.worldToCameraMatrix(), ppu, !cam.orthographic, focal, vp);
}

void RenderSystem::OnDraw(RenderBackend& backend) {
    RenderContext ctx(backend);
    Color light = Light::SceneTint();
    for (Camera* cam : Camera::allCameras()) {
        Rect pr = cam->pixelRect();
        Rect vp(pr.x, static_cast<float>(ctx.height()) - pr.y - pr.height, pr.width, pr.height);
        ctx.SetClip(&vp);
        if (cam->clearFlags == CameraClearFlags::SolidColor) ctx.FillRect(vp, cam->backgroundColor);
        SetCameraView(ctx, *cam);
        Matrix4x4 view = cam->worldToCameraMatrix();
        DrawList list;
        for (Renderer* r : Renderer::All()) {
            if (!r->isActiveAndEnabled()) continue;
            // Masking the layer to 0..31 keeps the shift within the width of the mask.
            if (!(cam->cullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
            DrawKey k;
            k.queue = r->renderQueue();
            k.layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
            k.order = r->sortingOrder;
            k.depth = view.MultiplyPoint(r->transform()->position()).z;
            k.sequence = r->drawSequence();
            list.emplace_back(k, r);
        }
        // Sources append before the sort, so their drawables interleave with renderers by key.
        for (auto& src : Sources()) src(list, *cam);
        // The first differing field decides, so a high order in a back layer still draws before a
        // low order in a front one. Greater depth draws first, and full ties keep their insertion
        // order.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            const DrawKey &x = a.first, &y = b.first;
            if (x.queue != y.queue) return x.queue < y.queue;
            if (x.layerValue != y.layerValue) return x.layerValue < y.layerValue;
            if (x.order != y.order) return x.order < y.order;
            if (x.depth != y.depth) return x.depth > y.depth;
            return x.sequence < y.sequence;
        });
        ctx.tint = light;
        for (auto& [key, d] : list) d->Draw(ctx);
        ctx.tint = Color::white();
    }
    ctx.SetClip(nullptr);
    lastDrawCalls_ = ctx.drawCalls;
}

}  // namespace vl
