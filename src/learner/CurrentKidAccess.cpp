/*
 * Resolves the current child, from a test override when one is active and from the account
 * otherwise. State() and the marking step go through Kid(), so they follow the same choice.
 * ChangeAndSave() then either counts a save or writes the account.
 */
#include "learner/CurrentKidAccess.h"

#include <mutex>

#include "learner/AccountManager.h"

namespace {

struct OverrideState {
    // Separate from the pointer because a null child is a valid override.
    bool active = false;
    KidDataPtr kid;
    int saves = 0;
};

OverrideState& Overridden() {
    static OverrideState state;
    return state;
}

}  // namespace

KidData* CurrentKidAccess::Kid() {
    if (Overridden().active) return Overridden().kid.get();
    auto kid = AccountManager::Shared().CurrentKid();
    return kid ? &*kid : nullptr;
}

KidState* CurrentKidAccess::State() {
    KidData* kid = Kid();
    return kid ? kid->state.get() : nullptr;
}

void CurrentKidAccess::ChangeAndSave(const std::function<void()>& change) {
    auto markChanged = [] {
        // Looked up after the change has run, so a child it made current is the one marked.
        if (KidData* kid = Kid()) kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    };
    if (Overridden().active) {
        change();
        markChanged();
        ++Overridden().saves;
        return;
    }
    AccountManager& account = AccountManager::Shared();
    // Held until the save is done, so the request worker cannot save a half-made change.
    std::lock_guard lock(account.Mutex());
    change();
    markChanged();
    account.SaveUserData();
}

void CurrentKidAccess::Override(KidDataPtr kid) {
    Overridden() = OverrideState{true, std::move(kid), 0};
}

void CurrentKidAccess::ClearOverride() { Overridden() = OverrideState{}; }

int CurrentKidAccess::SaveCount() { return Overridden().saves; }
