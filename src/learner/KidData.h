#pragma once
// One child's profile: the server's id, first name, photo, gender, the
// pending change to send to the server, and the child's progress.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "learner/KidState.h"

enum class KidFlagUpdate { STATE_NONE = 0, STATE_CREATE = 1, STATE_DELETE = 2, STATE_UPDATE = 3, STATE_UPDATE_WITH_AVATAR = 4 };
enum class KidFlagSend { STATE_NONE = 0, STATE_SEND = 1, STATE_RECEIVE = 2 };

class KidData;
using KidDataPtr = std::shared_ptr<KidData>;

class KidData {
public:
    static constexpr const char* XML_ROOT = "KidData";

    std::optional<std::string> id;
    std::optional<std::string> firstname;
    std::optional<std::string> pictureUrl;
    std::optional<std::string> pictureName;
    std::optional<std::string> gender;
    std::optional<std::string> pictureData;
    KidFlagSend flagSend = KidFlagSend::STATE_NONE;
    std::shared_ptr<KidState> state = std::make_shared<KidState>();

    KidFlagUpdate FlagUpdate() const { return flagUpdate_; }
    // A change made by code: a child still to be created stays to be created, a
    // pending photo stays pending; an accepted value marks the change unsent.
    // Returns whether the value was accepted.
    bool SetFlagUpdate(KidFlagUpdate value);
    static bool FlagUpdateAccepted(KidFlagUpdate current, KidFlagUpdate value);

    static bool hasValidID(const KidData* kid);
    static bool hasValidID(const KidDataPtr& kid) { return hasValidID(kid.get()); }

    // Renames the child (without "|", cut to maxLength characters when above 0) through the
    // account's name check, marks it changed and saves; returns the cleaned text asked for.
    std::string Rename(const std::string& text, int maxLength = 0);
    // A photo chosen on the device, as its PNG bytes; false (nothing changed) without one.
    bool ChangePicture(const std::optional<std::string>& pngBytes, const std::string& pathfile);

    std::vector<std::string> GetElementsDone(WordExercise ex) const;
    static std::vector<std::string> GetTotalElements(WordExercise ex);
    int GetGameStat(WordExercise ex) const;
    std::string GetTotalPlayTime() const;
    std::string GetLastSessionDateAndPlayTime() const;
    // `knownWord` tells whether the word database knows a word.
    int GetConsonantsPercentage(const std::function<bool(const std::string&)>& knownWord) const;

    // "1 d 01 h 01 min": days, then two-digit hours and minutes; seconds are never shown.
    static std::string DurationText(uint32_t seconds);
    // Percent rounded to the nearest integer, halves to even; 0 for an empty total, 100 above it.
    static int Percent(size_t done, size_t total);

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);

private:
    KidFlagUpdate flagUpdate_ = KidFlagUpdate::STATE_NONE;
};
