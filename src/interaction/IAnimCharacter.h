#pragma once
// The owner of a talking character: told the id of every animation or voice
// line of the character that has ended.
class IAnimCharacter {
public:
    virtual ~IAnimCharacter() = default;
    virtual void AnimEnd(int animId) = 0;
};
