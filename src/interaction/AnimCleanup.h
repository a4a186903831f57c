#pragma once
// Before every scene load: every clip animation of an active object, but the
// overlay's, is stopped and emptied of its clips.
class AnimCleanup {
public:
    static void DoManualAnimationCleanup();
};
