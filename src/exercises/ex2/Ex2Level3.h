#pragma once
// Exercise 2, level 3: four words, one of which starts with the letter; the
// child drags the magnifying glass onto it. A wrong word is read and the
// glass comes back; the right one stays alone and is read with its first
// letter in green.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex2/Exercise2Level.h"
#include "exercises/framework/GlassLevel.h"
#include "interaction/ScriptDropZone.h"

class Ex2Level3 : public GlassLevel<Exercise2Level> {
public:
    static void Describe(vl::Describer<Ex2Level3>& d);

    void InitializeLevel() override;
    void CheckDrop(vl::GameObject* go);
    void RightAnswer() override;
    vl::Routine ShowEndStickers(std::function<void()> callback) override;

private:
    bool HoldsLetter(const ScriptDropZone* sticker) const;
};
