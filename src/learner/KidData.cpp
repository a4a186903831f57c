/*
 * Edits a child's profile, computes its statistics and converts it to and from XML. Rename and
 * ChangePicture follow one path: take the account lock, change the fields, raise the
 * pending-change flag through SetFlagUpdate, then save the account. The statistics only read: they
 * compare lists in the child's progress with the reference lists and hand both sizes to Percent.
 * ReadXml bypasses the flag rules, so a loaded profile keeps the flags it was saved with.
 */
#include "learner/KidData.h"

#include <cmath>

#include "learner/AccountManager.h"
#include "learner/StatisticsLists.h"
#include "learner/WordText.h"
#include "platform/core/Log.h"
#include "services/Base64.h"
#include "services/XmlRecord.h"

namespace {

// Indexed by the numeric value of KidFlagUpdate, so the order must match the enum. These names are
// also what the save contains, so changing one affects how existing saves read.
constexpr const char* kFlagUpdateNames[] = {"STATE_NONE", "STATE_CREATE", "STATE_DELETE", "STATE_UPDATE",
                                            "STATE_UPDATE_WITH_AVATAR"};
// Same rule as above, for KidFlagSend.
constexpr const char* kFlagSendNames[] = {"STATE_NONE", "STATE_SEND", "STATE_RECEIVE"};

std::string TwoDigits(uint32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Keeps the stronger pending change. A child in STATE_CREATE refuses both update values but
// accepts STATE_DELETE; one in STATE_UPDATE_WITH_AVATAR refuses a plain STATE_UPDATE, which would
// lose the pending photo.
bool KidData::FlagUpdateAccepted(KidFlagUpdate current, KidFlagUpdate value) {
    if (current == KidFlagUpdate::STATE_CREATE &&
        (value == KidFlagUpdate::STATE_UPDATE || value == KidFlagUpdate::STATE_UPDATE_WITH_AVATAR))
        return false;
    if (current == KidFlagUpdate::STATE_UPDATE_WITH_AVATAR && value == KidFlagUpdate::STATE_UPDATE) return false;
    return true;
}

bool KidData::SetFlagUpdate(KidFlagUpdate value) {
    // A refused value leaves flagSend alone too, so the send state still belongs to the change
    // already pending.
    if (!FlagUpdateAccepted(flagUpdate_, value)) return false;
    flagUpdate_ = value;
    flagSend = KidFlagSend::STATE_NONE;
    return true;
}

// A null child, a missing id and an empty id all count as not valid.
bool KidData::hasValidID(const KidData* kid) { return kid && kid->id && !kid->id->empty(); }

std::string KidData::Rename(const std::string& text, int maxLength) {
    std::string cleaned;
    // "Zo|e" becomes "Zoe". This runs before the cut, so removed bars do not use up the allowed
    // length.
    for (char c : text)
        if (c != '|') cleaned += c;
    if (maxLength > 0) cleaned = WordText::Substring(cleaned, 0, static_cast<size_t>(maxLength));
    // An unchanged name ends here: no flag is raised and nothing is saved.
    if (firstname && *firstname == cleaned) return cleaned;
    AccountManager& account = AccountManager::Shared();
    std::lock_guard lock(account.Mutex());
    // The name check may store something other than the cleaned text, which is what gets returned;
    // read firstname to learn the final name.
    firstname = account.VerifyKidName(cleaned);
    // A refusal is harmless here: a child still to be created keeps STATE_CREATE, and the new name
    // is saved either way.
    SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    account.SaveUserData();
    return cleaned;
}

bool KidData::ChangePicture(const std::optional<std::string>& pngBytes, const std::string& pathfile) {
    if (!pngBytes) {
        vl::Log::Warning("KidCell :: UpdatePicture called with null texture");
        return false;
    }
    AccountManager& account = AccountManager::Shared();
    std::lock_guard lock(account.Mutex());
    pictureData = Base64::Encode(*pngBytes);
    // The address belonged to the previous picture, so it must not stay beside the new bytes.
    pictureUrl.reset();
    // Both separators are handled: "pics/a.png" and "pics\a.png" each give "a.png", and a bare
    // file name is kept whole.
    auto slash = pathfile.find_last_of("/\\");
    pictureName = slash == std::string::npos ? pathfile : pathfile.substr(slash + 1);
    if (flagUpdate_ != KidFlagUpdate::STATE_CREATE) SetFlagUpdate(KidFlagUpdate::STATE_UPDATE_WITH_AVATAR);
    account.SaveUserData();
    return true;
}

// Returns a copy of the progress list that matches the exercise; other exercises, or a child
// without progress, give an empty list.
std::vector<std::string> KidData::GetElementsDone(WordExercise ex) const {
    if (!state) return {};
    switch (ex) {
        case WordExercise::GameSoundsAndLetters: return state->exercise2State.playedWith;
        case WordExercise::GameTracingLetters: return state->lettersAlreadyDrawn;
        case WordExercise::GameInitialSounds: return state->exercise4State.playedWith;
        case WordExercise::GameWordsThatRhyme: return state->exercise3State.playedWith;
        default: return {};
    }
}

std::vector<std::string> KidData::GetTotalElements(WordExercise ex) {
    switch (ex) {
        case WordExercise::GameSoundsAndLetters: return StatisticsLists::G1Letters();
        case WordExercise::GameTracingLetters: return StatisticsLists::G3Letters();
        case WordExercise::GameInitialSounds: return StatisticsLists::G2Rhymes();
        case WordExercise::GameWordsThatRhyme: return StatisticsLists::G6Vowels();
        // This exercise has no word list here, so numbered placeholders from "phrase_0" upwards
        // give the total its size.
        case WordExercise::GameStartingToRead: {
            std::vector<std::string> out;
            for (int i = 0; i < StatisticsLists::nbPhrasesTotalG9; ++i) out.push_back("phrase_" + std::to_string(i));
            return out;
        }
        default: return {};
    }
}

// The zero test avoids a division by zero. With the default rounding mode, 1 of 8 is 12.5 and
// gives 12, while 3 of 8 is 37.5 and gives 38.
int KidData::Percent(size_t done, size_t total) {
    if (total == 0) return 0;
    if (done > total) return 100;
    float ratio = static_cast<float>(done) / static_cast<float>(total) * 100.0f;
    return static_cast<int>(std::nearbyint(ratio));
}

int KidData::GetGameStat(WordExercise ex) const { return Percent(GetElementsDone(ex).size(), GetTotalElements(ex).size()); }

std::string KidData::DurationText(uint32_t seconds) {
    // Each unit is reduced to what the larger one leaves over: 90061 seconds give 1 day, 1 hour
    // and 1 minute, and the last second is dropped. Units at zero are left out, so anything under
    // a minute gives an empty string.
    uint32_t days = seconds / 86400;
    uint32_t hours = seconds / 3600 % 24;
    uint32_t minutes = seconds / 60 % 60;
    std::string out;
    if (days > 0) out += std::to_string(days) + " d ";
    if (hours > 0) out += TwoDigits(hours) + " h ";
    if (minutes > 0) out += TwoDigits(minutes) + " min";
    return out;
}

std::string KidData::GetTotalPlayTime() const { return state ? DurationText(state->totalTime) : ""; }

std::string KidData::GetLastSessionDateAndPlayTime() const {
    if (!state) return "";
    std::string out = state->lastSessionDate.ToShortDate();
    std::string time = DurationText(state->lastSessionTime);
    // A session shorter than a minute has no duration text, so the date stands alone without empty
    // brackets.
    if (!time.empty()) out += " (" + time + ")";
    return out;
}

// An entry counts when its word is known, its initial-sounds exercise is done, and its first
// letter is both a listed consonant and among the letters traced. The result is measured against
// the number of listed consonants.
int KidData::GetConsonantsPercentage(const std::function<bool(const std::string&)>& knownWord) const {
    if (!state) return 0;
    const auto& consonants = StatisticsLists::G4Consonants();
    const auto& traced = state->lettersPlayedTracingLetters;
    size_t count = 0;
    for (const auto& entry : state->wbl.list) {
        if (!entry.word || entry.word->empty() || !knownWord(*entry.word)) continue;
        // Going through unsigned char is required: std::tolower is undefined for negative values,
        // which bytes of accented UTF-8 letters can be where char is signed.
        unsigned char c = static_cast<unsigned char>((*entry.word)[0]);
        std::string first(1, static_cast<char>(std::tolower(c)));
        if (entry.IsDone(WordExercise::GameInitialSounds) &&
            std::find(consonants.begin(), consonants.end(), first) != consonants.end() &&
            std::find(traced.begin(), traced.end(), first) != traced.end())
            ++count;
    }
    return Percent(count, consonants.size());
}

void KidData::WriteXml(pugi::xml_node node) const {
    if (id) node.append_attribute("id") = id->c_str();
    XmlRecord::WriteText(node, "Firstname", firstname);
    XmlRecord::WriteText(node, "Picture", pictureUrl);
    XmlRecord::WriteText(node, "PictureName", pictureName);
    XmlRecord::WriteText(node, "Gender", gender);
    XmlRecord::WriteText(node, "pictureData", pictureData);
    // The enum value is used directly as the table index, without a range check.
    XmlRecord::WriteText(node, "flagSend", std::string(kFlagSendNames[static_cast<int>(flagSend)]));
    if (state) state->WriteXml(node.append_child("state"));
    XmlRecord::WriteText(node, "FlagUpdate", std::string(kFlagUpdateNames[static_cast<int>(flagUpdate_)]));
}

bool KidData::ReadXml(const pugi::xml_node& node) {
    using X = XmlRecord;
    constexpr const char* R = "KidData";
    if (pugi::xml_attribute a = node.attribute("id")) id = a.value();
    // Elements may come in any order and unknown ones are skipped. A field whose element is
    // missing keeps its current value.
    for (pugi::xml_node c : node.children()) {
        if (X::Is(c, "Firstname")) firstname = X::Text(c);
        else if (X::Is(c, "Picture")) pictureUrl = X::Text(c);
        else if (X::Is(c, "PictureName")) pictureName = X::Text(c);
        else if (X::Is(c, "Gender")) gender = X::Text(c);
        else if (X::Is(c, "pictureData")) pictureData = X::Text(c);
        // Both flags are restored as stored: the precedence rule is for changes made by code.
        else if (X::Is(c, "flagSend")) X::ReadEnum(c, kFlagSendNames, flagSend, R);
        else if (X::Is(c, "FlagUpdate")) X::ReadEnum(c, kFlagUpdateNames, flagUpdate_, R);
        else if (X::Is(c, "state")) {
            // Read into a new object, so nothing from the earlier progress mixes with the saved
            // one. Without this element the child keeps the state it had, which is an empty one
            // for a new KidData.
            auto s = std::make_shared<KidState>();
            s->ReadXml(c);
            state = s;
        }
    }
    return true;
}
