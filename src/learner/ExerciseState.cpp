/*
 * Keeps a list of played items free of duplicates, both when an item is added and when a save is
 * read.
 */
#include "learner/ExerciseState.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "services/XmlRecord.h"

bool ExerciseState::DEBUG = false;

// With DEBUG on, one call logs twice: here and inside IsPlayedWith.
void ExerciseState::AddPlayedWith(const std::string& item) {
    if (DEBUG) vl::Log::Info("Add item " + item + " to played list.");
    if (!IsPlayedWith(item)) playedWith.push_back(item);
}

bool ExerciseState::IsPlayedWith(const std::string& item) const {
    bool played = std::find(playedWith.begin(), playedWith.end(), item) != playedWith.end();
    if (DEBUG) vl::Log::Info(item + " played : " + (played ? "True" : "False"));
    return played;
}

void ExerciseState::WriteXml(pugi::xml_node node) const { XmlRecord::WriteList(node, "LettersPlayed", "item", playedWith); }

bool ExerciseState::ReadXml(const pugi::xml_node& node) {
    // Merges into the list already held instead of replacing it: with "a" present, a saved "a",
    // "b", "a" gives "a", "b".
    for (pugi::xml_node c : node.children("LettersPlayed"))
        for (const auto& item : XmlRecord::ReadList(c, "item"))
            if (std::find(playedWith.begin(), playedWith.end(), item) == playedWith.end()) playedWith.push_back(item);
    return true;
}
