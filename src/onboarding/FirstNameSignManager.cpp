/*
 * Builds the list of children the sign can show, moves a selection through it, and makes the
 * selected child the account's current one. UpdateMenu starts over: it rebuilds kidList, with the
 * current child first if there is one, selects entry 0 and refreshes arrows and label. Move keeps
 * the list and shifts selectedItem, so the order stays put while the user steps through it. The
 * list is empty when there is no user, which is why selectedItem is checked before it is used as
 * an index.
 */
#include "onboarding/FirstNameSignManager.h"

#include <functional>

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "learner/NameProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/UILabel.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"
#include "services/Utils.h"

using namespace vl;

// The strings are the names by which fields and messages are looked up from outside the class, so
// renaming a member must leave its string as it is.
void FirstNameSignManager::Describe(Describer<FirstNameSignManager>& d) {
    d.field("rightArrow", &FirstNameSignManager::rightArrow);
    d.field("leftArrow", &FirstNameSignManager::leftArrow);
    d.field("HUD", &FirstNameSignManager::HUD);
    d.field("childNameRecord", &FirstNameSignManager::childNameRecord);
    d.field("editButton", &FirstNameSignManager::editButton);
    d.field("addButton", &FirstNameSignManager::addButton);
    d.field("addKidMessageNotConnected", &FirstNameSignManager::addKidMessageNotConnected);
    d.field("equationPopupAddKid", &FirstNameSignManager::equationPopupAddKid);
    d.message("UpdateMenu", &FirstNameSignManager::UpdateMenu);
    d.message("MoveRight", &FirstNameSignManager::MoveRight);
    d.message("MoveLeft", &FirstNameSignManager::MoveLeft);
    d.message("Listen", &FirstNameSignManager::Listen);
    d.message("Edit", &FirstNameSignManager::Edit);
    d.message("Add", &FirstNameSignManager::Add);
    d.message("AddKid", &FirstNameSignManager::AddKid);
    d.message("HideMessage", &FirstNameSignManager::HideMessage);
}
VL_COMPONENT(FirstNameSignManager)

void FirstNameSignManager::Start() {
    label_ = gameObject()->GetComponentInChildren<UILabel>(true);
    audio_ = GetComponent<AudioSource>();
    // Added when the object has none, so that ListenRoutine has a source to play through.
    if (!audio_) audio_ = gameObject()->AddComponent<AudioSource>();
    UpdateMenu();
}

// A profile without a valid id equals only itself, and null equals nothing, not even another null.
// UpdateList relies on that: with no reference set, no child is left out.
bool FirstNameSignManager::SameKid(const KidDataPtr& a, const KidDataPtr& b) {
    if (!a || !b) return false;
    return a == b || (KidData::hasValidID(a) && KidData::hasValidID(b) && *a->id == *b->id);
}

// The order matters: the arrows and the text are worked out from the new list and the reset
// selection.
void FirstNameSignManager::UpdateMenu() {
    selectedItem = 0;
    UpdateList();
    UpdateArrows();
    UpdateText();
}

// Puts the current child first. With guest G and children A and B, the list is G, A, B while the
// guest plays or nobody does, and A, G, B while A plays. The reference is the child already placed
// by hand, which the last loop must not add a second time.
void FirstNameSignManager::UpdateList() {
    kidList.clear();
    AccountManager& account = AccountManager::Shared();
    auto user = account.User();
    if (!user) return;
    KidDataPtr guest = user->guestKid;
    KidDataPtr current = account.CurrentKid();
    std::vector<KidDataPtr> live = account.ListKids(false).value_or(std::vector<KidDataPtr>{});
    KidDataPtr reference;
    if (!current) {
        // Nobody playing yet: the guest first, then every child.
        if (guest) kidList.push_back(guest);
    } else if (current == guest || user->CurrentKidIsGuest()) {
        kidList.push_back(current);
        if (!live.empty()) {
            reference = live.front();
            kidList.push_back(reference);
        }
    } else {
        kidList.push_back(current);
        if (guest) kidList.push_back(guest);
        reference = current;
    }
    // By identity, not by first name: two children may share one.
    for (const KidDataPtr& k : live)
        if (k && !SameKid(k, reference)) kidList.push_back(k);
}

// With three entries, entry 1 shows both arrows and entry 2 only the left one.
void FirstNameSignManager::UpdateArrows() {
    const int n = static_cast<int>(kidList.size());
    if (leftArrow) leftArrow->SetActive(selectedItem > 0);
    // Entry 0 always offers the right arrow (its end keeps the selection, the current child again).
    if (rightArrow) rightArrow->SetActive(selectedItem == 0 || selectedItem < n - 1);
}

void FirstNameSignManager::UpdateText() {
    AccountManager& account = AccountManager::Shared();
    auto user = account.User();
    // With an empty list the label and the buttons keep their last look.
    if (selectedItem < 0 || selectedItem >= static_cast<int>(kidList.size())) return;
    const KidDataPtr& shown = kidList[static_cast<size_t>(selectedItem)];
    // The guest is recognised by being the same object, and is shown under a localized word
    // instead of a first name.
    const bool guest = user && shown && shown == user->guestKid;
    if (label_) {
        if (guest) {
            label_->SetText(LocalizationManager::Shared().GetLocalizableString("firstnamesign.guest"));
            if (auto font = LocalizationManager::GetLocalizedFont("HeaderFont", AppSettings::StringToSystemLanguage(AccountManager::Language())))
                label_->font = font;
        } else {
            label_->SetText(shown ? shown->firstname.value_or("") : std::string());
        }
    }
    // Without its recording popup the edit button would lead nowhere.
    if (editButton) editButton->SetActive(!guest && childNameRecord);
    auto all = account.ListKids(true);
    // Counts the longer form of the list, asked for with true. The button is only ever switched
    // off here, and a missing list leaves it alone.
    if (addButton && all && static_cast<int>(all->size()) >= kMaxProfiles) addButton->SetActive(false);
}

// At either end the selection stays where it is, but the steps below still run.
void FirstNameSignManager::Move(bool isLeft) {
    if (!isLeft && selectedItem + 1 < static_cast<int>(kidList.size())) ++selectedItem;
    else if (isLeft && selectedItem - 1 >= 0) --selectedItem;
    // The child is switched before the HUD is told to update, so that the HUD finds the new one as
    // current.
    SetKid();
    UpdateText();
    UpdateArrows();
    if (HUD) HUD->SendMessage("UpdateMenu", Value(false));
}

void FirstNameSignManager::SetKid() {
    if (selectedItem < 0 || selectedItem >= static_cast<int>(kidList.size())) return;
    AccountManager::Shared().SetCurrentKid(kidList[static_cast<size_t>(selectedItem)]);
}

void FirstNameSignManager::Listen() {
    if (selectedItem < 0 || selectedItem >= static_cast<int>(kidList.size()) || !kidList[static_cast<size_t>(selectedItem)]) return;
    StartRoutine(ListenRoutine(kidList[static_cast<size_t>(selectedItem)]->firstname.value_or("")), "Listen");
}

// The name is taken by value because the coroutine goes on after Listen has returned and its
// argument is gone.
Routine FirstNameSignManager::ListenRoutine(std::string name) {
    NameProvider* names = NameProvider::Shared();
    const std::string clipName = names ? names->GetAudioName(name) : name;
    // The holder is shared between the routine and the callback, so the callback has a valid place
    // to write to whenever it runs. It stays null if no clip arrives, and then nothing is played.
    auto clip = std::make_shared<std::shared_ptr<AudioClip>>();
    std::function<void(std::shared_ptr<AudioClip>)> keep = [clip](std::shared_ptr<AudioClip> c) { *clip = std::move(c); };
    RoutineHandle load = StartRoutine(Utils::LoadAudioClip(clipName, keep, 1.0f));
    co_await load;
    if (!audio_ || !*clip) co_return;
    audio_->clip = *clip;
    RoutineHandle play = StartRoutine(Utils::PlayAudioClip(audio_, 1.0f));
    co_await play;
}

void FirstNameSignManager::Edit() {
    if (childNameRecord) childNameRecord->SetActive(true);
}

void FirstNameSignManager::Add() {
    AccountManager& account = AccountManager::Shared();
    account.SetCurrentKid(account.CreateLocalKid());
    // Rebuilds the list after the switch, so the new child stands at entry 0 when the recording
    // popup opens.
    UpdateMenu();
    if (childNameRecord) childNameRecord->SetActive(true);
}

void FirstNameSignManager::AddKid() {
    if (!AccountManager::Shared().IsConnected()) {
        if (addKidMessageNotConnected) addKidMessageNotConnected->SetActive(true);
        return;
    }
    // Set before the scene is loaded, because IntroManager::Start reads the flag to open directly
    // at the name page.
    SceneManager::setFlag(1);
    SceneManager::Shared().LoadScene("NewIntro", TransitionType::NONE);
}

void FirstNameSignManager::HideMessage() {
    if (addKidMessageNotConnected) addKidMessageNotConnected->SetActive(false);
}
