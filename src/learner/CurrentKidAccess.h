#pragma once
// The word rules' one road to the current child: its profile, its progress,
// marking it changed for the server and saving the account. Tests put a child
// of their own in place of the account's.
#include <functional>

#include "learner/KidData.h"

class CurrentKidAccess {
public:
    // The current child, or null when there is none.
    static KidData* Kid();
    // Its progress, or null.
    static KidState* State();
    // Under the account lock: runs `change`, marks the current child changed for
    // the server (a child still to be created, or with a photo to send, keeps its
    // pending change; without a current child nothing is marked) and saves.
    static void ChangeAndSave(const std::function<void()>& change);

    // Test seam: `kid` (possibly null) stands for the current child and saves are only counted.
    static void Override(KidDataPtr kid);
    static void ClearOverride();
    static int SaveCount();
};
