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
#include "interaction/ScriptDropZone.h"

class Ex2Level3 : public Exercise2Level {
public:
    static void Describe(vl::Describer<Ex2Level3>& d);

    std::vector<vl::Ref<ScriptDropZone>> stickers;
    vl::Ref<ScriptDragAndDrop> magGlass;
    std::string ReadAnimName;
    vl::Ref<vl::GameObject> endZone;
    float endStickersSpeed = 3.f;
    int glassId = 1;
    vl::Ref<ScriptDropZone> winner;

    void InitializeLevel() override;
    void CheckDrop(vl::GameObject* go);
    void RightAnswer() override;
    bool CheckLevelCompletion() override;
    void WrongDrop(vl::GameObject* go);
    vl::Routine ShowEndStickers(std::function<void()> callback);

protected:
    void SwitchInteraction(bool enabled) override;

private:
    bool HoldsLetter(const ScriptDropZone* sticker) const;
};
