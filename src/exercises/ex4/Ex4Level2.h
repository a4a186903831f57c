#pragma once
// Exercise 4, level 2: the example word of the sound beside empty places; the
// child drags there the words that hold the sound (the others fit no place
// and float back). The complete talk lines them up with the example and
// reads them, the sound in green.
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex4/Exercise4Level.h"
#include "interaction/ScriptDropZone.h"

class Ex4Level2 : public Exercise4Level {
public:
    static void Describe(vl::Describer<Ex4Level2>& d);

    std::vector<vl::Ref<ScriptDragAndDrop>> stickers;
    std::vector<vl::Ref<ScriptDropZone>> dropZones;
    std::vector<vl::Ref<vl::GameObject>> endZone;
    vl::Ref<vl::GameObject> soundDoor;
    vl::Ref<vl::GameObject> ring;
    vl::Ref<vl::GameObject> example;
    float showEndAnimationAfter = 0.5f;
    float endStickersSpeed = 3.f;
    float timeBetweenReadText = 0.5f;
    std::string readAnimName = "StickerReadWord";
    int tagDrop = 1;

    // Takes the first word out of `words` (null, with an error, when empty).
    static WordDataPtr ExtractExampleWord(WordDataList& words, const std::string& selectedSound);
    void InitializeLevel() override;
    // A place took a word; the last one completes the level. Always false.
    bool CheckLevelCompletion() override;
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    vl::Routine BoundAndPlayWord(std::shared_ptr<ActionData> action);

protected:
    void SwitchInteraction(bool enabled) override;
};
