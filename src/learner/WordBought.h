#pragma once
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

#include "learner/WordProgressArrowEx.h"
#include "services/DateTime.h"

// A word bought with coins or received in the mail box, kept for statistics.
class WordBought {
public:
    enum class WordComeFrom { mailBox = 0, store = 1 };

    std::optional<std::string> word;
    int nbPlayed = 0;
    WordSteps stepBought = WordSteps::S1;
    std::vector<WordExercise> exDoneList;
    bool isFinishedCoinAlreadyClaimed = false;
    DateTime dateBought;
    WordComeFrom wordComeFrom = WordComeFrom::store;
    std::vector<WordProgressArrowEx> wpaExList;

    WordBought() = default;
    WordBought(std::string word, int nbPlayed, WordSteps stepBought, DateTime dateBought,
               bool isFinishedCoinAlreadyClaimed, std::optional<std::vector<WordExercise>> exDoneList,
               WordComeFrom wordComeFrom);

    bool IsDone(WordExercise ex) const;
    bool AreAllDone(const std::vector<WordExercise>& exList) const;
    // A copy of the progress that comes from the store and has no time-line marks.
    WordBought Clone() const;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
