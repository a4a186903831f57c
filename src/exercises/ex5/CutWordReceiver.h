#pragma once
// What the saw of the cut scene offers to whoever brings that scene in: the
// two halves of the word to saw.
#include <string>

class CutWordReceiver {
public:
    virtual ~CutWordReceiver() = default;
    virtual void SetWordCuttedParts(const std::string& left, const std::string& right) = 0;
};
