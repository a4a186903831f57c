/*
 * Manages the words a child has obtained, as a plain list searched from the front by exact text.
 * AddWordBought refuses a text that is already present, and most other methods rely on this by
 * working on the first match. The sort methods reorder the stored list itself, which also changes
 * what GetLastWordBought() returns and the order that is saved. Changes addressed to an unknown
 * word do nothing.
 */
#include "learner/WordBoughtList.h"

#include <algorithm>

#include "services/CultureCompare.h"

namespace {
// An entry without text matches nothing, not even an empty search word.
bool Same(const WordBought& e, const std::string& word) { return e.word && *e.word == word; }
}  // namespace

void WordBoughtList::AddWordBought(const std::string& word, WordSteps step, const DateTime&, int nbPlayed,
                                   WordBought::WordComeFrom wcf) {
    // A word already listed keeps its count, step and origin; the new values are dropped.
    if (GetWordBought(word)) return;
    list.emplace_back(word, nbPlayed, step, DateTime::Now(), false, std::nullopt, wcf);
}

// The pointer leads into the vector. Adding, removing or sorting can make it invalid or leave it
// on another word, so use it at once and do not store it.
WordBought* WordBoughtList::GetWordBought(const std::string& word) {
    for (auto& e : list)
        if (Same(e, word)) return &e;
    return nullptr;
}

void WordBoughtList::AddNbPlayed(const std::string& word) {
    if (auto* e = GetWordBought(word)) ++e->nbPlayed;
}

void WordBoughtList::SubNbPlayed(const std::string& word) {
    if (auto* e = GetWordBought(word)) --e->nbPlayed;
}

// Zero means either never played or not in the list; use GetWordBought() to tell them apart.
int WordBoughtList::GetNbPlayed(const std::string& word) const {
    for (const auto& e : list)
        if (Same(e, word)) return e.nbPlayed;
    return 0;
}

void WordBoughtList::SetFinishedCoinAlreadyClaimed(const std::string& word, bool claimed) {
    if (auto* e = GetWordBought(word)) e->isFinishedCoinAlreadyClaimed = claimed;
}

void WordBoughtList::SortByCountPlayed() {
    std::stable_sort(list.begin(), list.end(), [](const WordBought& a, const WordBought& b) {
        return std::to_string(a.nbPlayed) < std::to_string(b.nbPlayed);
    });
}

void WordBoughtList::SortByDateBought() {
    std::stable_sort(list.begin(), list.end(), [](const WordBought& a, const WordBought& b) {
        // Newest first. Ticks are compared in UTC, so dates from different time zones line up, and
        // equal dates keep their order.
        return a.dateBought.UtcTicks() > b.dateBought.UtcTicks();
    });
}

void WordBoughtList::SortByWord() {
    std::stable_sort(list.begin(), list.end(), [](const WordBought& a, const WordBought& b) {
        // Entries without text sort as if their text were empty.
        return CultureCompare::Less(a.word.value_or(""), b.word.value_or(""));
    });
}

void WordBoughtList::SortByStepBought() {
    std::stable_sort(list.begin(), list.end(), [](const WordBought& a, const WordBought& b) {
        return std::string(WordStepsName(a.stepBought)) < std::string(WordStepsName(b.stepBought));
    });
}

// Last means the end of the list in its present order, so after SortByDateBought() it is the
// oldest word. The result is null when the list is empty or that entry has no text.
WordBought* WordBoughtList::GetLastWordBought() {
    if (list.empty()) return nullptr;
    if (!list.back().word) return nullptr;
    return GetWordBought(*list.back().word);
}

std::vector<std::string> WordBoughtList::GetWordsFrom(WordBought::WordComeFrom wordComeFrom) const {
    std::vector<std::string> out;
    for (const auto& e : list)
        if (e.wordComeFrom == wordComeFrom && e.word) out.push_back(*e.word);
    return out;
}

std::vector<std::string> WordBoughtList::GetWordList(bool includeMailboxWords) const {
    std::vector<std::string> out;
    for (const auto& e : list)
        if ((includeMailboxWords || e.wordComeFrom != WordBought::WordComeFrom::mailBox) && e.word)
            out.push_back(*e.word);
    return out;
}

// Removes the first match and leaves later entries in order. An unknown word must not reach erase,
// which needs a real position.
void WordBoughtList::RemoveWord(const std::string& word) {
    auto it = std::find_if(list.begin(), list.end(), [&](const WordBought& e) { return Same(e, word); });
    if (it != list.end()) list.erase(it);
}

// Builds new summary entries: word, count, step and origin are carried over, while the date is the
// moment of the call and the finished exercises are empty. Changing them does not touch the stored
// list.
std::vector<WordBought> WordBoughtList::GetPlayedList() const {
    std::vector<WordBought> out;
    for (const auto& e : list)
        if (e.nbPlayed > 0)
            out.emplace_back(e.word.value_or(""), e.nbPlayed, e.stepBought, DateTime::Now(), false, std::nullopt,
                             e.wordComeFrom);
    return out;
}

// Resets what belongs to one run through the word. The play count, step and date stay, as they
// describe its whole history.
void WordBoughtList::Replay(const std::string& word) {
    if (auto* e = GetWordBought(word)) {
        e->exDoneList.clear();
        e->wpaExList.clear();
        e->isFinishedCoinAlreadyClaimed = false;
    }
}

// Counts entries without text too, so the number can be higher than the size of GetWordList().
int WordBoughtList::GetCount(bool includeMailboxWords) const {
    if (includeMailboxWords) return static_cast<int>(list.size());
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const WordBought& e) {
        return e.wordComeFrom == WordBought::WordComeFrom::store;
    }));
}

// Renames every match, not just the first. The new text is not checked against the list, so a
// caller who wants unique words must look it up beforehand.
void WordBoughtList::ChangeWord(const std::string& oldWord, const std::string& newWord) {
    for (auto& e : list)
        if (Same(e, oldWord)) e.word = newWord;
}

// Adds its own "WordBoughtList" level below the given node, whatever that node is called.
void WordBoughtList::WriteXml(pugi::xml_node node) const {
    pugi::xml_node inner = node.append_child("WordBoughtList");
    for (const auto& e : list) e.WriteXml(inner.append_child("WordBought"));
}

bool WordBoughtList::ReadXml(const pugi::xml_node& node) {
    // Looks for the inner level that WriteXml adds. Entries are appended without a check for
    // duplicates, so start from an empty list.
    for (pugi::xml_node inner : node.children("WordBoughtList"))
        for (pugi::xml_node item : inner.children("WordBought")) {
            WordBought e;
            e.ReadXml(item);
            list.push_back(std::move(e));
        }
    return true;
}
