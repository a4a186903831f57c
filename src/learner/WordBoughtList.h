#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "learner/WordBought.h"

// The statistics list of bought words kept in a child's progress. Every look-up
// by word takes the first entry with exactly that word.
class WordBoughtList {
public:
    std::vector<WordBought> list;

    // Appends an entry dated now (the given date is not used) unless the word has one.
    void AddWordBought(const std::string& word, WordSteps step, const DateTime& dateBought, int nbPlayed = 0,
                       WordBought::WordComeFrom wcf = WordBought::WordComeFrom::store);
    WordBought* GetWordBought(const std::string& word);
    void AddNbPlayed(const std::string& word);
    void SubNbPlayed(const std::string& word);
    int GetNbPlayed(const std::string& word) const;
    void SetFinishedCoinAlreadyClaimed(const std::string& word, bool claimed);
    void SortByCountPlayed();
    void SortByDateBought();
    void SortByWord();
    void SortByStepBought();
    WordBought* GetLastWordBought();
    std::vector<std::string> GetWordsFrom(WordBought::WordComeFrom wordComeFrom) const;
    std::vector<std::string> GetWordList(bool includeMailboxWords = true) const;
    void RemoveWord(const std::string& word);
    std::vector<WordBought> GetPlayedList() const;
    void Replay(const std::string& word);
    int GetCount(bool includeMailboxWords = true) const;
    void ChangeWord(const std::string& oldWord, const std::string& newWord);

    // Writes the inner list "WordBoughtList" of "WordBought" into this record's element.
    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
