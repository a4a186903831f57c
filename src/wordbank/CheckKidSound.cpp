/*
 * Checks at scene start whether the current child has a first name that can be spoken, and opens
 * the recording popup if nothing else lets the child pass. Start hands over to validateKid, which
 * is also registered as a message and so can run again later. It asks NameCanBeSpoken first and
 * looks at the bought words only after that. No result is kept, so a later call sees a recording
 * made in the meantime.
 */
#include "wordbank/CheckKidSound.h"

#include <filesystem>

#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/NameProvider.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "services/ConstantPath.h"

VL_COMPONENT(CheckKidSound)

void CheckKidSound::Describe(vl::Describer<CheckKidSound>& d) {
    d.field("recordNamePopup", &CheckKidSound::recordNamePopup);
    d.message("validateKid", &CheckKidSound::validateKid);
}

bool CheckKidSound::NameCanBeSpoken(const std::string& firstName) {
    NameProvider* names = NameProvider::Shared();
    std::string clip = names ? names->GetAudioName(firstName) : firstName;
    // Without a name provider the first name itself serves as the clip name; an empty result
    // cannot be spoken.
    if (clip.empty()) return false;
    // The guest, and a child not named yet (play now, continued without a name): nothing to record.
    if (clip == AccountManager::GuestFirstName || clip == AccountManager::Shared().DEFAULT_KID_NAME) return true;
    if (vl::Resources::IsValidKey(clip) && vl::Resources::Exists(clip)) return true;
    // A recording is looked for only under a name that is a plain file name.
    if (clip.find('/') != std::string::npos || clip.find('\\') != std::string::npos || clip.front() == '.') return false;
    // The error_code overload makes a folder that cannot be read count as no recording instead of
    // throwing.
    std::error_code ec;
    for (const char* ext : {".wav", ".mp3"})
        if (std::filesystem::exists(ConstantPath::PATH_PARENTS_SOUNDS() + clip + ext, ec)) return true;
    return false;
}

void CheckKidSound::Start() { validateKid(); }

bool CheckKidSound::validateKid() {
    KidData* kid = CurrentKidAccess::Kid();
    // Here false means only that there is no child, and the popup stays as it was.
    if (!kid) return false;
    if (NameCanBeSpoken(kid->firstname.value_or(""))) return true;
    // One bought word is enough, even when the name has no clip.
    if (kid->state && kid->state->GetWordsBoughtCount() > 0) return true;
    if (!recordNamePopup) {
        vl::Log::Warning("CheckKidSound :: validateKid :: no first-name recording popup in this scene");
        return false;
    }
    recordNamePopup->SetActive(true);
    return false;
}
