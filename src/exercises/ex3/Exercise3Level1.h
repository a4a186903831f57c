#pragma once
// Exercise 3, level 1 (hidden vowels): three words holding the vowel, a
// cache over the vowel in every syllable that has it, and one vowel sticker
// the child drags onto the caches one after the other. The intro may present
// the vowel and show an example word with the vowel in green.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex3/Exercise3Level.h"
#include "interaction/ScriptDragAndDrop.h"
#include "platform/scene/Template.h"

class Exercise3Level1 : public Exercise3Level {
public:
    static void Describe(vl::Describer<Exercise3Level1>& d);
    static constexpr const char* kAppearClip = "etiquette_appear";

    vl::Ref<vl::GameObject> m_DraguableVowel;
    vl::Ref<vl::GameObject> m_ExampleWord;
    std::shared_ptr<vl::Template> m_WordPrefab;
    std::vector<vl::Ref<vl::GameObject>> m_WordsAnchor;
    std::vector<vl::Ref<vl::GameObject>> m_EndZone;
    std::vector<std::string> m_IntroTalks;
    std::vector<std::string> m_IntroExampleWords;
    float endStickersSpeed = 2.f;
    std::string PlayAnimRead;
    std::string vowel;
    std::string m_ExampleWordStr;
    std::vector<vl::Ref<vl::GameObject>> m_WordList;

    void Intro() override;
    void AnimEnd(int animId) override;
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    // Turns interaction on and folds the example word away; the words are
    // listened to from the set-up on, so a cache filled before the intro's
    // end still brings the sticker back.
    void IntroEnd() override;
    // Cuts the intro, then the advice short (the sticker was pressed).
    void EndTalk();

    void EnableEventListeners(bool p_Enabled);
    void InstantiateWords();
    void CheckEndConditions();
    vl::Routine ShowEndStickers(std::function<void()> callback);
    vl::Routine ReadWords();
    vl::Routine ReadWord(ScriptHandleWordData* wordHandler);
    vl::Routine DestroyExampleWord();
    bool Ending() const { return ending_; }

protected:
    void SwitchInteraction(bool enabled) override;

private:
    ScriptDragAndDrop* Sticker() const;
    bool listening_ = false;
    bool ending_ = false;
};

// On the vowel sticker: pressing it cuts the intro or advice talk short.
class Exercise3StopTalkingOnDrag : public vl::Component {
public:
    static void Describe(vl::Describer<Exercise3StopTalkingOnDrag>& d);
    vl::Ref<vl::GameObject> mManager;
    void OnMouseDown();
    // The widget kit's press notification; the release is ignored.
    void OnPress(bool pressed);
};
