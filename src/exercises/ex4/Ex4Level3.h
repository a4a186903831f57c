#pragma once
// Exercise 4, level 3: four words, one of which shows the sound's letters;
// the child drags the magnifying glass onto it. A wrong word is read and the
// glass comes back; the right one stays alone and is read with the sound in
// green.
#include <functional>
#include <string>
#include <vector>

#include "exercises/ex4/Exercise4Level.h"
#include "exercises/framework/GlassLevel.h"
#include "interaction/ScriptDropZone.h"

class Ex4Level3 : public GlassLevel<Exercise4Level> {
public:
    static void Describe(vl::Describer<Ex4Level3>& d);

    void InitializeLevel() override;
    // Right (no right-answer talk) when the sticker's word shows the sound.
    void CheckDrop(vl::GameObject* go);
    vl::Routine ShowEndStickers(std::function<void()> callback) override;

private:
    bool ShowsSound(const ScriptDropZone* sticker) const;
};
