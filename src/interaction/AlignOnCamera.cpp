/*
 * Awake fills in missing references, aligns once and, with `onlyAtStart`, disables the component
 * so that Update does not repeat the move. AlignTool does the computing.
 */
#include "interaction/AlignOnCamera.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

using namespace vl;

void AlignOnCamera::Describe(Describer<AlignOnCamera>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("sourceToAlign", &AlignOnCamera::sourceToAlign);
    d.field("anchorType", &AlignOnCamera::anchorType);
    d.field("cameraOntoAlign", &AlignOnCamera::cameraOntoAlign);
    d.field("cameraAnchorType", &AlignOnCamera::cameraAnchorType);
    d.field("offset", &AlignOnCamera::offset);
    d.field("onlyAtStart", &AlignOnCamera::onlyAtStart);
}
VL_COMPONENT(AlignOnCamera)

void AlignOnCamera::Awake() {
    if (!cameraOntoAlign) cameraOntoAlign = Camera::main();
    if (!cameraOntoAlign) {
        Log::Error("Can't find Camera");
        // Left enabled, Update would call Align without a camera each frame and log an error each
        // time.
        SetEnabled(false);
        return;
    }
    if (!sourceToAlign) sourceToAlign = transform();
    Align();
    if (onlyAtStart) SetEnabled(false);
}

void AlignOnCamera::Align() {
    AlignTool::AlignWithCameraPoint(sourceToAlign.get(), anchorType, cameraOntoAlign.get(), cameraAnchorType, offset);
}
