#pragma once
// Exercise 2, level 2: the shredder eats the words that do not start with
// the letter and spits back those that do. Once the intruders are shredded
// the kept words line up and are read with their first letter in green.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex2/Exercise2Level.h"
#include "exercises/framework/ShredderLevel.h"
#include "interaction/ScriptDropZone.h"

class Ex2Level2 : public Exercise2Level {
public:
    static void Describe(vl::Describer<Ex2Level2>& d);

    std::vector<vl::Ref<ScriptDragAndDrop>> stickers;
    vl::Ref<vl::GameObject> dropZoneObject;
    std::string shredAnimName;
    std::string readAnimName;
    std::vector<vl::Ref<vl::GameObject>> endZone;
    float showEndAnimationAfter = 1.f;
    float endStickersSpeed = 3.f;
    float timeBetweenReadText = 0.5f;
    int intruderId = 1;
    int wrongIntruderId = 2;
    vl::Ref<ScriptDropZone> dropZone;
    vl::Ref<ScriptDropZone> wrongDropZone;
    vl::Ref<vl::GameObject> mShredder;
    std::shared_ptr<vl::AudioClip> mBoing;

    void InitializeLevel() override;
    void OnDestroy() override;
    void WrongAnswer() override;
    bool CheckLevelCompletion() override;
    void RemoveSticker(vl::GameObject* go);
    // Whether the stickers can be dragged; nothing once the level is won, so
    // an upset that ends during the line-up cannot free the kept words.
    void ActivateStickers(bool active);
    vl::Routine ShowEndStickers(std::function<void()> callback);
    void AnimEnd(int animId) override;

protected:
    void SwitchInteraction(bool enabled) override;

private:
    vl::Ref<Shredder> subscribed_;
};
