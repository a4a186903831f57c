#pragma once
// Immediate-mode widgets in screen pixels (top-left origin): a labelled
// box, a label, a button. Called from ImmediateGui::OnGUI.
#include <string>

#include "platform/core/Math.h"

namespace vl {

class RenderContext;

class GUI {
public:
    static void Box(const Rect& r, const std::string& label);
    static void Label(const Rect& r, const std::string& text);
    // True once, in the frame the pointer is released over it after pressing it.
    static bool Button(const Rect& r, const std::string& label);
    static bool drawing();

    // Runs every ImmediateGui; drawing when `ctx` is given.
    static void RunPass(RenderContext* ctx);
};

}  // namespace vl
