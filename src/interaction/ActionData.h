#pragma once
// One step of a talk: an event for the level, a movie, a voice line or a
// wait. The file gives its kind and value; the player writes the run state
// (`isFinished`, `currentOccurence`) into it while the talk plays.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

class ActionData {
public:
    bool isFinished = false;
    // How many times the action has been started in the current play of its talk.
    int currentOccurence = 1;
    int Repeat = 1;
    bool IsMovie = false;
    bool IsAnimation = false;
    bool IsSound = false;
    bool IsWait = false;
    bool IsEvent = false;
    // The element's text; none when the element has no text.
    std::optional<std::string> Value;
    std::vector<std::string> customParams;

    // The value as the levels read it ("" when there is none).
    const std::string& valueField() const;
    // The parameters: taken from `customParams` on first use and kept from then on.
    std::vector<std::string>& customParameters();
    void SetCustomParameters(std::vector<std::string> parameters) { customParameters_ = std::move(parameters); }
    bool HasParameter(const std::string& parameter);

    // False, with the reason in `error`, when an attribute does not read.
    bool ReadXml(const pugi::xml_node& node, std::string* error);

    // XML Schema booleans and integers, white space around them allowed.
    static bool ParseBool(const char* text, bool& out);
    static bool ParseInt(const char* text, int& out);

private:
    std::optional<std::vector<std::string>> customParameters_;
};
