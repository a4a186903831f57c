#pragma once
// Phone-only services. A desktop does not vibrate: the call is counted (for
// tests) and does nothing else.
namespace vl {

class Handheld {
public:
    static void Vibrate();
    static int vibrations();
    static void ResetVibrations();
};

}  // namespace vl
