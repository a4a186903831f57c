#pragma once
// A text mesh's reader slot kept by the scenes; its tap and `Read` do nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ScriptReadTextMesh : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptReadTextMesh>& d);
    vl::Ref<vl::GameObject> target;
    bool clickEnabled = true;
    void Read() {}
    void OnMouseDown() {}
};
