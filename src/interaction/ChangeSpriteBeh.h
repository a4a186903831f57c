#pragma once
// Shows the frame `spriteName` of its sprite's sheet, then finishes.
#include "interaction/SpriteBehaviorBase.h"

class ChangeSpriteBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<ChangeSpriteBeh>& d);

    std::string spriteName;

    void ActionToDoAtStart() override { ChangeSprite(); }
    void ChangeSprite();
};
