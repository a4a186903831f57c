/*
 * Takes a coin through the register in steps driven by messages: the drawer opens, the inserted
 * coin wakes the lever, the lever's pull settles the coin and closes the drawer, and the closed
 * drawer calls the purchase manager. isOpen keeps the opening from being repeated, and
 * coinMoveFinished keeps a pull from counting before the coin has arrived. When a closing clip
 * plays, CashRegisterClosed has to be sent at its end, or the purchase is never validated.
 */
#include "wordbank/ScriptCashRegisterManager.h"

#include "interaction/ScriptClickableElement.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "wordbank/ScriptPurchaseManager.h"

VL_COMPONENT(ScriptCashRegisterManager)

void ScriptCashRegisterManager::Describe(vl::Describer<ScriptCashRegisterManager>& d) {
    d.field("manager", &ScriptCashRegisterManager::manager);
    d.field("open", &ScriptCashRegisterManager::open);
    d.field("stand", &ScriptCashRegisterManager::stand);
    d.field("close", &ScriptCashRegisterManager::close);
    d.field("lever", &ScriptCashRegisterManager::lever);
    d.field("dropZone", &ScriptCashRegisterManager::dropZone);
    d.field("soundOpen", &ScriptCashRegisterManager::soundOpen);
    d.field("soundClose", &ScriptCashRegisterManager::soundClose);
    d.field("BlinkAnimName", &ScriptCashRegisterManager::BlinkAnimName);
    d.message("CashRegisterOpen", &ScriptCashRegisterManager::CashRegisterOpen);
    d.message("CoinInserted", &ScriptCashRegisterManager::CoinInserted);
    d.message("Validate", &ScriptCashRegisterManager::Validate);
    d.message("CashRegisterClose", &ScriptCashRegisterManager::CashRegisterClose);
    d.message("CashRegisterClosed", &ScriptCashRegisterManager::CashRegisterClosed);
}

// Putting the lever to sleep stores its press growth and sets it to 0; waking it puts the growth
// back. A growth of 0.2 is saved, becomes 0, and is 0.2 again once the coin is in.
void ScriptCashRegisterManager::LeverAwake(bool awake) {
    // Taps reach the lever whatever its state; its press effect and message only work once awake.
    auto* press = lever ? lever->GetComponent<ScriptClickableElement>() : nullptr;
    if (!press) return;
    // Saved only on the way from awake to asleep. A second call on a sleeping lever would read the
    // 0 and lose the real growth.
    if (!awake && press->isClickable) leverGrowth_ = press->scaleOnClick;
    press->isClickable = awake;
    press->scaleOnClick = awake ? leverGrowth_ : 0.f;
}

void ScriptCashRegisterManager::Start() { LeverAwake(false); }

void ScriptCashRegisterManager::CashRegisterOpen() {
    auto* clips = GetComponent<vl::Animation>();
    // A repeated message is dropped while the drawer is open or its opening clip still runs, so
    // neither the clip nor the sound starts twice.
    if (isOpen || (clips && open && clips->IsPlaying(open->name()))) return;
    isOpen = true;
    if (clips && open) clips->PlayQueued(open->name());
    if (soundOpen) vl::AudioSource::PlayClipAtPoint(soundOpen, transform()->position());
}

void ScriptCashRegisterManager::CoinInserted() {
    if (lever)
        if (auto* clips = lever->GetComponentInChildren<vl::Animation>(true)) clips->Play(BlinkAnimName);
    coinMoveFinished = true;
    LeverAwake(true);
}

void ScriptCashRegisterManager::Validate() {
    vl::GameObject* coin = dropZone ? dropZone->GetObjectLinked() : nullptr;
    // Both are needed: a coin linked to the drop zone and CoinInserted already received. A pull
    // while the coin is still moving does nothing.
    if (!coin || !coinMoveFinished) return;
    vl::Transform* slot = dropZone->transform();
    // As a child of the slot the coin follows it from now on. Its world position is then set with
    // only z changed to the slot's, so it stays where it lay across the slot.
    coin->transform()->SetParent(slot, true);
    vl::Vector3 p = coin->transform()->position();
    coin->transform()->SetPosition(vl::Vector3(p.x, p.y, slot->position().z));
    // The collider goes off and the lever to sleep before the drawer starts to close, so a second
    // pull does not close it again on the same coin.
    if (lever)
        if (auto* c = lever->GetComponent<vl::Collider>()) c->SetEnabled(false);
    LeverAwake(false);
    CashRegisterClose();
}

void ScriptCashRegisterManager::CashRegisterClose() {
    auto* clips = GetComponent<vl::Animation>();
    // Without an animation or a closing clip nothing would mark the end of the movement, so the
    // last step runs at once.
    if (clips && close) clips->Play(close->name(), vl::PlayMode::StopAll);
    else CashRegisterClosed();
    if (soundClose) vl::AudioSource::PlayClipAtPoint(soundClose, transform()->position());
}

void ScriptCashRegisterManager::CashRegisterClosed() {
    // Cleared before the manager is called, so an opening requested during its validation is not
    // refused because of isOpen.
    isOpen = false;
    if (manager) manager->Validate();
    else vl::Log::Warning("ScriptCashRegisterManager :: CashRegisterClosed :: no purchase manager");
}
