#pragma once

class KidState;

// What the account manager needs to compare two progresses.
class AbstractKidState {
public:
    virtual ~AbstractKidState() = default;
    virtual bool IsMoreAdvancedThan(const KidState& other) const = 0;
};
