#pragma once
// The keys the game reads. The Android back key arrives as Escape.
namespace vl {

enum class KeyCode {
    None,
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Backspace,
    Tab,
    Delete,
    Mouse0,
    Mouse1,
    Mouse2,
};

}  // namespace vl
