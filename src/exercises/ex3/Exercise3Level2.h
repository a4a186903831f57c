#pragma once
// Exercise 3, level 2: five word stickers, and the shredder eats the ones
// without the vowel; a sticker holding the vowel is spat back. Once both
// intruders are shredded the kept words line up and are read with the vowel
// in green.
#include <functional>
#include <string>
#include <vector>

#include "exercises/ex3/Exercise3Level.h"
#include "exercises/framework/ShredderLevel.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"

class Exercise3Level2 : public Exercise3Level {
public:
    static void Describe(vl::Describer<Exercise3Level2>& d);

    int wordToFind = 2;
    std::vector<vl::Ref<ScriptDragAndDrop>> stickers;
    vl::Ref<vl::GameObject> dropZoneObject;
    vl::Ref<ScriptDropZone> dropZone;
    vl::Ref<ScriptDropZone> wrongDropZone;
    std::string ReadAnimName;
    std::string shredAnimName;
    vl::Ref<vl::GameObject> mShredder;
    std::vector<vl::Ref<vl::GameObject>> endZone;
    float showEndAnimationAfter = 1.f;
    float endStickersSpeed = 3.f;
    int wordFound = 0;
    int intruderId = 1;
    int wrongIntruderId = 2;

    void Intro() override;
    void OnDestroy() override;
    void WrongAnswer() override;
    bool CheckLevelCompletion();
    void RemoveSticker(vl::GameObject* go);
    // Nothing once the level is won, so the end of an upset during the
    // line-up cannot free the kept words.
    void ActivateStickers(bool active);
    vl::Routine ShowEndStickers(std::function<void()> callback);
    vl::Routine ReadWord(ScriptDragAndDrop* sticker);

protected:
    void SwitchInteraction(bool enabled) override;

private:
    vl::Ref<Shredder> subscribed_;
};
