/*
 * Keeps the account in memory (the user, the list of children, the current child and the guest)
 * and mirrors it into a save file. Shared() builds the single instance and loads the save or
 * starts a fresh account; the other methods work on that user under one recursive lock, and many
 * end in SaveUserData. Logging out can keep the save of a profile played before sign-in, which is
 * later restored whole or merged into an account. Play time comes from a scene timer that is read
 * on the main thread and booked to the current child.
 */
#include "learner/AccountManager.h"

#include <unistd.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/scene/Resources.h"
#include "services/AppSettings.h"
#include "services/ConstantPath.h"
#include "services/CultureCompare.h"
#include "services/FileManager.h"
#include "services/LocalizationManager.h"

#include "learner/Timer.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Template.h"
#include "platform/audio/AudioListener.h"

using namespace vl;

namespace {

std::atomic<AccountManager*> gInstance{nullptr};
std::mutex gLocker;
// Static initialisation runs on the main thread, before any worker exists.
const std::thread::id kMainThread = std::this_thread::get_id();

using Lock = std::lock_guard<std::recursive_mutex>;

// ICU handles the UTF-8 names, so " zoé " becomes "ZOÉ", which upper-casing byte by byte would
// miss. A missing name gives the empty string.
std::string TrimUpper(const std::optional<std::string>& text) {
    if (!text) return "";
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(*text);
    u.trim();
    u.toUpper();
    std::string out;
    u.toUTF8String(out);
    return out;
}

// A null entry does not count as deleted, so ListKids keeps it and GetCountKidsNonRemoved counts
// it.
bool IsDeleted(const KidDataPtr& k) { return k && k->FlagUpdate() == KidFlagUpdate::STATE_DELETE; }

}  // namespace

// Recursive because the methods call each other while holding it: SetCurrentKid, for one, goes on
// to UpdateCurrent and SaveUserData. As a local static it exists from its first use, whatever the
// order of static initialisation.
std::recursive_mutex& AccountManager::Mutex() {
    static std::recursive_mutex accountLock;
    return accountLock;
}

AccountManager& AccountManager::Shared() {
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object. The second look under gLocker keeps two threads from both building one.
    AccountManager* p = gInstance.load(std::memory_order_acquire);
    bool created = false;
    if (!p) {
        std::lock_guard lock(gLocker);
        p = gInstance.load(std::memory_order_relaxed);
        if (!p) {
            // Built whole before anyone can see it: the worker thread may call Shared() too.
            auto* fresh = new AccountManager();
            // This runs under gLocker, which is not recursive, so the call must not come back into
            // Shared() on this thread. Language() reads gInstance directly, still null here, and
            // falls back to the device's language.
            fresh->DEFAULT_KID_NAME = LocalizationManager::Shared().GetLocalizableString("account.kidName");
            gInstance.store(fresh, std::memory_order_release);
            p = fresh;
            created = true;
        }
    }
    // Tried on each main-thread call and not just at creation, because the engine may start later
    // and the timer's object can be destroyed with its scene.
    if (std::this_thread::get_id() == kMainThread) p->EnsureTimer();
    Lock lock(Mutex());
    // Separates the first load of a process from a later one, so that launchCount rises once per
    // process. A load after LogOut finds both flags false; a new account gets its count of 1 from
    // InitializeAccount.
    bool firstOfProcess = created || std::exchange(p->restartPending_, false);
    if (!p->user) {
        p->LoadUserData();
        if (!p->user) {
            p->user = std::make_shared<UserData>();
            p->InitializeAccount(std::nullopt, std::nullopt);
        } else if (firstOfProcess) {
            // A count at its maximum stays there rather than wrap around.
            if (p->user->launchCount < std::numeric_limits<int>::max()) p->user->launchCount += 1;
            p->SaveUserData();
        }
    }
    return *p;
}

// Keeps the instance, so references handed out earlier stay valid, and drops just the user; the
// next Shared() reads the save again and counts a launch.
void AccountManager::SimulateProcessRestartForTests() {
    AccountManager* p = gInstance.load(std::memory_order_acquire);
    if (!p) return;
    Lock lock(Mutex());
    p->user.reset();
    p->restartPending_ = true;
}

void AccountManager::EnsureTimer() {
    // Without a running engine (tools, plain unit tests) there is no scene to count time in.
    Lock lock(Mutex());
    if (timer || !Engine::TryCurrent()) return;
    // Reuses a timer object already in the scene, then tries the prefab, and makes a bare object
    // as the last resort.
    GameObject* go = GameObject::Find("Timer");
    if (!go) {
        if (auto tpl = Resources::Load<Template>("Prefabs/Timer")) go = Object::Instantiate(*tpl);
        if (!go) {
            Log::Warning("AccountManager :: Prefabs/Timer not found, making a bare Timer");
            go = GameObject::Create("Timer");
        }
        // The fixed name lets the Find above pick this object up on a later call.
        go->SetName("Timer");
    }
    Timer* t = go->GetComponent<Timer>();
    if (!t) t = go->AddComponent<Timer>();
    timer = Ref<Timer>(t);
    // Books the seconds still on the clock when the timer goes away. Capturing this requires the
    // manager to outlive the timer; nothing here deletes the instance.
    t->callOnDestroy = [this](Timer& own) { BookTime(own); };
}

Timer* AccountManager::GetTimerComponent() const {
    return timer.get();
}

// The returned pointer keeps the data alive even if LogOut drops it meanwhile, but the lock ends
// with this call and does not cover what the caller does with the fields.
std::shared_ptr<UserData> AccountManager::User() const {
    Lock lock(Mutex());
    return user;
}

// ---- persistence ----

void AccountManager::LoadUserData() {
    Lock lock(Mutex());
    const std::string path = ConstantPath::PATH_USER_DATA();
    std::string error;
    std::shared_ptr<UserData> loaded = FileManager::DeserializeData<UserData>(path, &error);
    if (!loaded) {
        // A missing file and an unreadable one both leave no user, which makes Shared() start a
        // new account. If the unreadable file could not be moved aside, unreadableInPlace_ becomes
        // true and SaveUserData refuses to overwrite it.
        user.reset();
        // A save that does not read is moved aside before a fresh account may be written.
        if (FileManager::FileExists(path)) unreadableInPlace_ = !FileManager::SetAside(path, error);
        return;
    }
    AdoptUserData(std::move(loaded));
}

// Makes freshly read data the live account, for a normal load and for a restored profile alike.
// The file at the save path has just proved readable, so saving is allowed again.
void AccountManager::AdoptUserData(std::shared_ptr<UserData> loaded) {
    Lock lock(Mutex());
    user = std::move(loaded);
    unreadableInPlace_ = false;
    if (user->currentKid && user->kids) {
        // The saved current child is a copy: put the list's own entry in its place. A valid id
        // decides first; a first name only among children that are not deleted.
        const KidDataPtr saved = user->currentKid;
        KidDataPtr match;
        if (KidData::hasValidID(saved))
            for (const auto& k : *user->kids)
                if (KidData::hasValidID(k) && *k->id == *saved->id) {
                    match = k;
                    break;
                }
        if (!match && saved->firstname)
            for (const auto& k : *user->kids)
                if (k && !IsDeleted(k) && k->firstname && *k->firstname == *saved->firstname) {
                    match = k;
                    break;
                }
        // Without a match the saved copy stays current, outside the list.
        if (match) user->currentKid = match;
    }
    // Must follow the relinking: it edits the current child's words, and on a separate copy the
    // edit would miss the list's entry.
    UpdateSavedWordDatabase();
    LoadGuest();
    if (std::this_thread::get_id() == kMainThread) AudioListener::SetVolume(user->sound ? 1.f : 0.f);
}

void AccountManager::InitializeAccount(const std::optional<std::string>& email, const std::optional<std::string>& token) {
    Lock lock(Mutex());
    if (!user) user = std::make_shared<UserData>();
    user->token = token;
    user->email = email;
    user->sound = true;
    user->launchCount = 1;
    // Language() returns the language this user already has, if any, so resetting an existing user
    // keeps it; otherwise it comes from the device.
    user->currentLanguage = Language();
    // An empty list rather than a missing one: ListKids then returns an empty vector instead of
    // nullopt.
    user->kids.emplace();
    user->currentKid.reset();
    LoadGuest();
    SaveUserData();
}

void AccountManager::SaveUserData() {
    Lock lock(Mutex());
    // Nothing is written while CurrentKidIsGuest() holds, so a setting changed meanwhile, such as
    // the sound, stays in memory until a later save.
    if (!user || user->CurrentKidIsGuest()) return;
    if (unreadableInPlace_) {
        Log::Error("AccountManager :: SaveUserData refused: the unreadable save could not be set aside");
        return;
    }
    if (!FileManager::SerializeData(*user, ConstantPath::PATH_USER_DATA()))
        Log::Warning("AccountManager :: SaveUserData failed, the previous save is kept");
}

// Makes a new guest object on each load. SetCurrentKid recognises the guest by pointer, so one
// obtained before a reload no longer counts as the guest.
void AccountManager::LoadGuest() {
    Lock lock(Mutex());
    if (!user) return;
    auto asset = Resources::LoadText("DataFileGuest");
    std::string error;
    user->guestKid = asset ? FileManager::DeserializeDataFromString<KidData>(asset->text(), &error) : nullptr;
    if (!user->guestKid) Log::Warning("AccountManager :: LoadGuest no guest profile " + error);
}

bool AccountManager::UserDataExists() const { return FileManager::FileExists(ConstantPath::PATH_USER_DATA()); }

bool AccountManager::IsUserDataCorrectlySaved() {
    return FileManager::HasRoot(ConstantPath::PATH_USER_DATA(), UserData::XML_ROOT);
}

void AccountManager::DeleteUserData() {
    Lock lock(Mutex());
    unlink(ConstantPath::PATH_USER_DATA().c_str());
}

void AccountManager::DeleteUserDataNonLoggedIn() {
    Lock lock(Mutex());
    unlink(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN().c_str());
}

// Stores the values as given and does not link currentKid to the list, so pass an object that is
// itself an entry of listKids. The token is left as it was.
void AccountManager::UpdateUserData(const std::optional<std::string>& email,
                                    std::optional<std::vector<KidDataPtr>> listKids, KidDataPtr currentKid) {
    Lock lock(Mutex());
    if (!user) return;
    user->email = email;
    user->kids = std::move(listKids);
    user->currentKid = std::move(currentKid);
    SaveUserData();
}

void AccountManager::NotifyUserUpdate() {
    if (OnUserDataUpdate.Count() > 0) OnUserDataUpdate.Invoke();
}

// ---- sign-in state, settings, language ----

bool AccountManager::IsConnected() const {
    Lock lock(Mutex());
    return user && user->token && !user->token->empty();
}

std::optional<std::string> AccountManager::TokenAccount() const {
    Lock lock(Mutex());
    if (!user || !user->token || user->token->empty()) return std::nullopt;
    return user->token;
}

std::optional<std::string> AccountManager::EmailAccount() const {
    Lock lock(Mutex());
    if (!user) return std::nullopt;
    return user->email;
}

bool AccountManager::Sound() const {
    Lock lock(Mutex());
    return user ? user->sound : true;
}

// Stores and saves the choice; the listener's volume is not touched here but in AdoptUserData.
void AccountManager::SetSound(bool sound) {
    Lock lock(Mutex());
    if (!user) return;
    user->sound = sound;
    SaveUserData();
}

// False means that nothing changed and nothing was saved, either because there is no user or
// because the language is already set.
bool AccountManager::SetLanguage(const std::string& language) {
    Lock lock(Mutex());
    if (!user || (user->currentLanguage && *user->currentLanguage == language)) return false;
    user->currentLanguage = language;
    SaveUserData();
    return true;
}

std::string AccountManager::Language() {
    // Reads gInstance rather than calling Shared(), so asking for the language never creates or
    // loads an account.
    if (AccountManager* p = gInstance.load(std::memory_order_acquire)) {
        Lock lock(Mutex());
        if (p->user && p->user->currentLanguage && !p->user->currentLanguage->empty()) return *p->user->currentLanguage;
    }
    // A machine without a language of its own (no locale, or the bare "C" one) plays in the default language.
    if (!DeviceLanguage::Chosen()) return AppSettings::LanguageSystemToString(AppSettings::defaultLanguage);
    // Matches the word anywhere in the system language's name, so a variant in the name does not
    // matter, and skips the availability check below.
    if (DeviceLanguage::SystemLanguageName().find("Chinese") != std::string::npos) return "zh";
    SystemLanguage lang = DeviceLanguage::FromName(DeviceLanguage::DisplayLanguageName()).value_or(SystemLanguage::Unknown);
    if (AppSettings::IsAvailable(lang)) return AppSettings::LanguageSystemToString(lang);
    return AppSettings::LanguageSystemToString(AppSettings::defaultLanguage);
}

std::string AccountManager::GetLinkSpot() const {
    return AppSettings::serverHost() + "/embed/catalog/" + Language() + "/" + AppSettings::Generation() + "/" +
           AppSettings::appName;
}

// ---- children ----

KidDataPtr AccountManager::CurrentKid() {
    Lock lock(Mutex());
    if (!user) return nullptr;
    // This getter can change state: with no current child it makes the first entry current,
    // whatever its flag, and leaves the saving to the caller.
    if (!user->currentKid && user->kids && !user->kids->empty()) user->currentKid = user->kids->front();
    return user->currentKid;
}

// Gives nullopt when there is no list at all. The vector is a copy but its entries are shared, so
// changing a child through it changes the account.
std::optional<std::vector<KidDataPtr>> AccountManager::ListKids(bool includeRemoved) const {
    Lock lock(Mutex());
    if (!user || !user->kids) return std::nullopt;
    if (includeRemoved) return user->kids;
    std::vector<KidDataPtr> out;
    for (const auto& k : *user->kids)
        if (!IsDeleted(k)) out.push_back(k);
    return out;
}

int AccountManager::GetCountKidsNonRemoved() const {
    Lock lock(Mutex());
    if (!user || !user->kids) return 0;
    return static_cast<int>(std::count_if(user->kids->begin(), user->kids->end(), [](auto& k) { return !IsDeleted(k); }));
}

void AccountManager::SetCurrentKid(const KidDataPtr& newCurrentKid) {
    Lock lock(Mutex());
    if (!user) {
        Log::Error("ERROR USER NULL");
        return;
    }
    // Comes before the switch, so the seconds played so far go to the child who is leaving.
    UpdateTimeOnCurrentKidAndResetTimer();
    if (newCurrentKid && newCurrentKid == user->guestKid) {
        user->currentKid = newCurrentKid;
    } else if (newCurrentKid) {
        UpdateCurrent(newCurrentKid);
    } else if (user->kids && !user->kids->empty()) {
        // Null selects the first entry of the list.
        user->currentKid = user->kids->front();
    }
    SaveUserData();
    UpdateSavedWordDatabase();
}

// Puts the given object in place of the first entry with the same valid id or the same first name,
// so that the list and the current child stay one object. Without a match nothing changes: a new
// child has to be in the list before it can become current.
void AccountManager::UpdateCurrent(const KidDataPtr& newCurrentKid) {
    Lock lock(Mutex());
    if (!user || !user->kids || !newCurrentKid) return;
    for (auto& k : *user->kids) {
        if (!k) continue;
        bool sameId = KidData::hasValidID(k) && KidData::hasValidID(newCurrentKid) && *k->id == *newCurrentKid->id;
        bool sameName = k->firstname && newCurrentKid->firstname && *k->firstname == *newCurrentKid->firstname;
        if (sameId || sameName) {
            k = newCurrentKid;
            user->currentKid = newCurrentKid;
            return;
        }
    }
}

void AccountManager::SetCurrentKidFirstNonDelete() {
    Lock lock(Mutex());
    if (!user || !user->kids) return;
    for (const auto& k : *user->kids)
        if (k && !IsDeleted(k)) {
            SetCurrentKid(k);
            return;
        }
}

KidDataPtr AccountManager::CreateLocalKid(const std::optional<std::string>& kidName, std::shared_ptr<KidState> ks) {
    Lock lock(Mutex());
    if (!user) return nullptr;
    std::vector<KidDataPtr> list = user->kids ? *user->kids : std::vector<KidDataPtr>{};
    const std::string name = VerifyKidName(kidName);
    KidDataPtr kid;
    // VerifyKidName treats the names of deleted children as free, so an entry found under the
    // verified name is a deleted one. It is revived instead of being added a second time.
    auto it = std::find_if(list.begin(), list.end(), [&](const KidDataPtr& k) { return k && k->firstname == name; });
    if (it != list.end() && IsDeleted(*it)) {
        kid = *it;
        kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
        list.erase(it);
    } else {
        kid = std::make_shared<KidData>();
        kid->firstname = name;
        kid->SetFlagUpdate(KidFlagUpdate::STATE_CREATE);
    }
    // Without a given state, a revived child keeps its earlier progress.
    if (ks) kid->state = std::move(ks);
    // The front entry is the one CurrentKid() falls back to.
    list.insert(list.begin(), kid);
    user->kids = std::move(list);
    SaveUserData();
    return kid;
}

// Unlike CreateLocalKid it takes the name unchanged and revives nobody, so the list can end up
// with two entries of that name.
KidDataPtr AccountManager::CreateFreshLocalKid(const std::string& firstName) {
    Lock lock(Mutex());
    if (!user) return nullptr;
    std::vector<KidDataPtr> list = user->kids ? *user->kids : std::vector<KidDataPtr>{};
    auto kid = std::make_shared<KidData>();
    kid->firstname = firstName;
    kid->SetFlagUpdate(KidFlagUpdate::STATE_CREATE);
    list.insert(list.begin(), kid);
    user->kids = std::move(list);
    SaveUserData();
    return kid;
}

std::string AccountManager::VerifyKidName(const std::optional<std::string>& kidName) const {
    Lock lock(Mutex());
    const std::string base = kidName && !kidName->empty() ? *kidName : DEFAULT_KID_NAME;
    auto taken = [&](const std::string& n) {
        if (!user || !user->kids) return false;
        return std::any_of(user->kids->begin(), user->kids->end(),
                           [&](const KidDataPtr& k) { return k && !IsDeleted(k) && k->firstname == n; });
    };
    // With "Tom" and "Tom 2" in use, "Tom" becomes "Tom 3"; the numbering starts at 2.
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + " " + std::to_string(n);
    return name;
}

// Deleted children count here too, unlike in VerifyKidName. CurrentKid() may select the first
// entry as a side effect.
bool AccountManager::FirstNameAlreadyExistsInOtherKid(const std::string& firstName) {
    Lock lock(Mutex());
    if (!user || !user->kids) return false;
    KidDataPtr current = CurrentKid();
    return std::any_of(user->kids->begin(), user->kids->end(),
                       [&](const KidDataPtr& k) { return k && k != current && k->firstname == firstName; });
}

// A substring test, so the numbered names from VerifyKidName, such as the default name followed by
// " 2", count as default names.
bool AccountManager::IsDefaultKidName(const std::string& name) const {
    return name.find(DEFAULT_KID_NAME) != std::string::npos;
}

// Renames the first entry with the old name, deleted or not, and returns what Rename reports; an
// unknown name gives the empty string. There is no save in this method.
std::string AccountManager::RenameKid(const std::string& oldFirstName, const std::string& newFirstName) {
    Lock lock(Mutex());
    if (!user || !user->kids) return "";
    for (const auto& k : *user->kids)
        if (k && k->firstname == oldFirstName) return k->Rename(newFirstName);
    return "";
}

void AccountManager::SortKidList() {
    Lock lock(Mutex());
    if (!user || !user->kids) return;
    std::vector<KidDataPtr> sorted = *user->kids;
    // Children without a name compare as the empty string, and the stable sort keeps equal names
    // in their present order. The new order is not saved here.
    std::stable_sort(sorted.begin(), sorted.end(), [](const KidDataPtr& a, const KidDataPtr& b) {
        return CultureCompare::Less(a && a->firstname ? *a->firstname : "", b && b->firstname ? *b->firstname : "");
    });
    user->kids = std::move(sorted);
}

// The child takes the same state object, not a duplicate, so a state given to two children would
// be shared by both.
void AccountManager::CopyKidState(std::shared_ptr<KidState> ks, const KidDataPtr& kid) {
    Lock lock(Mutex());
    if (kid) kid->state = std::move(ks);
}

void AccountManager::SetAllKidsSent() {
    Lock lock(Mutex());
    if (!user) return;
    if (user->kids)
        for (const auto& k : *user->kids)
            if (k) k->flagSend = KidFlagSend::STATE_SEND;
    // The current child can be outside the list, as the guest is, so it is marked separately.
    if (KidDataPtr current = CurrentKid()) current->flagSend = KidFlagSend::STATE_SEND;
    SaveUserData();
}

// Gathers the words of all children, deleted ones included, with each word once in the order first
// met. The search through the result is linear, so the cost grows with the square of the number of
// different words.
std::vector<std::string> AccountManager::GetAllWords() const {
    Lock lock(Mutex());
    std::vector<std::string> out;
    if (!user || !user->kids) return out;
    auto add = [&](const WordDataList& box) {
        for (const auto& w : box)
            if (w && w->word && std::find(out.begin(), out.end(), *w->word) == out.end()) out.push_back(*w->word);
    };
    for (const auto& k : *user->kids)
        if (k && k->state) {
            add(k->state->WordBox());
            add(k->state->LetterBox());
        }
    return out;
}

// Corrects the saved word "cadeau" of the current child: an entry with validForEx6 is removed,
// another one is marked illustrated, and either change flags the child for update. The save at the
// end happens even when nothing was corrected.
void AccountManager::UpdateSavedWordDatabase() {
    Lock lock(Mutex());
    KidDataPtr kid = CurrentKid();
    if (kid && kid->state) {
        WordDataList& box = kid->state->WordBox();
        std::optional<size_t> wrong;
        for (size_t i = 0; i < box.size(); ++i) {
            const WordDataPtr& w = box[i];
            if (!w || !w->word || *w->word != "cadeau") continue;
            if (w->validForEx6) {
                kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
                Log::Info("Remove wrong cadeau word");
                // Only noted here and erased after the loop, so the vector does not shift while it
                // is being walked; one call removes at most one entry.
                wrong = i;
            } else if (!w->illustrated) {
                w->illustrated = true;
                kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
                Log::Info("Updating cadeau illustrated = true");
            }
        }
        if (wrong) box.erase(box.begin() + static_cast<std::ptrdiff_t>(*wrong));
    }
    SaveUserData();
}

// ---- sign-out and play before sign-in ----

void AccountManager::LogOut() {
    Lock lock(Mutex());
    // Has to come first: on the main thread it books the played seconds and saves, so the file
    // copied below contains them.
    UpdateTimeOnCurrentKidAndResetTimer();
    // A kept profile is only replaced by one with a child to keep: an account
    // without one (a fresh account after a failed sign-in) would wipe the
    // played child's progress.
    const bool keepsAChild = user && GetCountKidsNonRemoved() > 0;
    const bool keptExists = FileManager::FileExists(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN());
    // A signed-in account is never kept. Signed out, a profile with a child replaces the kept one,
    // and a profile without a child is kept only when no other is there yet.
    if (AppSettings::attachNonLoggedInKid && !TokenAccount() && (keepsAChild || !keptExists)) {
        DeleteUserDataNonLoggedIn();
        std::ifstream in(ConstantPath::PATH_USER_DATA(), std::ios::binary);
        if (in) {
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (!FileManager::WriteFileAtomic(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(), bytes.str()))
                Log::Warning("AccountManager :: LogOut cannot keep the profile played before sign-in");
        }
    }
    // Deleted after its bytes have been copied. With no save and no user, the next Shared() starts
    // a fresh account.
    DeleteUserData();
    user.reset();
}

bool AccountManager::UseNonLoggedInAccount() {
    Lock lock(Mutex());
    const std::string kept = ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN();
    // Having nothing to restore counts as success; false means that a kept profile could not be
    // read or moved.
    if (!FileManager::FileExists(kept)) return true;
    // A kept profile that does not read never replaces the save: it is set aside in its turn.
    std::string error;
    auto profile = FileManager::DeserializeData<UserData>(kept, &error);
    if (!profile) {
        FileManager::SetAside(kept, error);
        return false;
    }
    // rename replaces the target in one step: there is never a moment without a save file.
    if (std::rename(kept.c_str(), ConstantPath::PATH_USER_DATA().c_str()) != 0) {
        Log::Warning("AccountManager :: UseNonLoggedInAccount cannot restore the kept profile");
        return false;
    }
    AdoptUserData(std::move(profile));
    return true;
}

KidDataPtr AccountManager::RetrieveNonLoggedInKid() {
    Lock lock(Mutex());
    const std::string path = ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN();
    if (!FileManager::FileExists(path)) return nullptr;
    std::string error;
    auto kept = FileManager::DeserializeData<UserData>(path, &error);
    if (!kept) {
        FileManager::SetAside(path, error);
        return nullptr;
    }
    // Deleted as soon as it has been read, so the kept child can be retrieved once and from here
    // on lives only in memory. The file also goes when the profile has no current child or just
    // the guest.
    DeleteUserDataNonLoggedIn();
    KidDataPtr kid = kept->currentKid;
    if (!kid || (kid->firstname && *kid->firstname == GuestFirstName)) return nullptr;
    return kid;
}

// Brings the child played before sign-in into the present account. Names are compared trimmed and
// in upper case, so "Tom " meets "TOM".
KidDataPtr AccountManager::AttachNonLoggedInKid(const std::string& forceKidFirstName) {
    Lock lock(Mutex());
    KidDataPtr kept = RetrieveNonLoggedInKid();
    if (!kept || !user) return nullptr;
    std::string name = TrimUpper(kept->firstname);
    const std::string forced = TrimUpper(forceKidFirstName);
    std::vector<KidDataPtr> kids = user->kids ? *user->kids : std::vector<KidDataPtr>{};
    // The forced name is used only if a child already has it; otherwise the kept child's own name
    // decides.
    if (!forceKidFirstName.empty() &&
        std::any_of(kids.begin(), kids.end(), [&](const KidDataPtr& k) { return k && TrimUpper(k->firstname) == forced; }))
        name = forced;
    Log::Info("Attaching unloggedKid's firstName => " + name);
    auto found = std::find_if(kids.begin(), kids.end(), [&](const KidDataPtr& k) { return k && TrimUpper(k->firstname) == name; });
    // No namesake: the child is added with its original spelling and its progress, and
    // CreateLocalKid saves.
    if (found == kids.end()) return CreateLocalKid(kept->firstname, kept->state);
    KidDataPtr kid = *found;
    // An existing child's progress gives way only to a more advanced one; otherwise the account's
    // child is returned unchanged.
    if (kept->state && kid->state && kept->state->IsMoreAdvancedThan(*kid->state)) {
        Log::Info("UnloggedKid is more advanced than logged one => saving data");
        kid->state = kept->state;
        kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
        SaveUserData();
    }
    return kid;
}

// ---- play time ----

void AccountManager::UpdateTimeOnCurrentKidAndResetTimer() {
    // The timer is a scene object: only the main thread may read or reset it.
    if (std::this_thread::get_id() != kMainThread) return;
    Lock lock(Mutex());
    if (Timer* t = timer.get()) BookTime(*t);
}

// Moves the timer's seconds into the current child's state. It serves child changes and log-out as
// well as the timer's own destruction, hence the timer as a parameter. The early returns leave the
// timer running with its seconds unbooked.
void AccountManager::BookTime(Timer& t) {
    if (std::this_thread::get_id() != kMainThread) return;
    Lock lock(Mutex());
    if (!user) return;
    KidDataPtr kid = CurrentKid();
    if (!kid || !kid->state) return;
    const uint32_t seconds = t.GetTimer();
    kid->state->lastSessionDate = DateTime::Now();
    kid->state->lastSessionTime = seconds;
    // The total stops at its maximum instead of wrapping: at 4294967290 with 10 new seconds, room
    // is 5 and the total ends at 4294967295.
    const uint32_t room = std::numeric_limits<uint32_t>::max() - kid->state->totalTime;
    kid->state->totalTime += std::min(seconds, room);
    SaveUserData();
    // Without the reset, the next booking would add the same seconds again.
    t.Reset();
}
