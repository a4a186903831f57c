#pragma once
// The base of exercise 6's three levels: the sign's events, the word's
// chunks (its first letters on a caterpillar, the letters after them on a
// leaf) and what the levels do alike with leaves and caterpillars.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex6/Caterpillar.h"
#include "exercises/ex6/Exercise6Manager.h"
#include "exercises/framework/LevelManager.h"
#include "interaction/ScriptDropZone.h"

class Exercise6LevelManager : public LevelManager<Exercise6Manager> {
public:
    static void Describe(vl::Describer<Exercise6LevelManager>& d) { d.base<LevelManager<Exercise6Manager>>(); }

    // "ShowSign" and "HideSign"; any other value is finished at once.
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;

    // The word with its beginning (both chunks) drawn green.
    void SetSignText(const std::string& word);
    void ShowSign();
    void HideSign();

    // Chunks count letters (code points), never bytes.
    static std::string GetFirstChunk(const std::string& word);
    static std::string GetSecondChunk(const std::string& word);
    static std::string GetTwoFirstChunk(const std::string& word);

    void AnimEnd(int animId) override;

protected:
    // The talk's word events: "SetSignText" writes `word` on the sign,
    // "word", "syllab" and "vowel" have the host say the word, `syllab` and
    // `vowel`. False for another value.
    bool PlayWordEvent(const std::shared_ptr<ActionData>& action, const std::string& word, const std::string& syllab,
                       const std::string& vowel);

    // A leaf: its read-aloud chunk, shown on it, and its drag tag.
    static void SetLeafChunk(vl::GameObject* leaf, const std::string& chunk, int tag);
    static std::string LeafChunk(vl::GameObject* leaf);
    // A caterpillar shows one chunk, reads it aloud and takes leaves of `tag`
    // for this level.
    void SetCaterpillarChunk(Caterpillar* caterpillar, const std::string& chunk, int tag);
    static ScriptDropZone* ZoneOf(const Caterpillar* caterpillar);
    static vl::GameObject* LinkedLeaf(const Caterpillar* caterpillar);
    // The leaf goes home (over its restore time) and is draggable again once there.
    static void UnlinkLeaf(vl::GameObject* leaf);
    void ScaleLeaf(vl::GameObject* leaf, float scale, float time);
    // The caterpillar spits the leaf back: the leaf shrinks away in `time`;
    // once spat it grows back, goes home and frees the caterpillar's zone,
    // then `then` runs (only while the level lives).
    void SpitBack(Caterpillar* caterpillar, vl::GameObject* leaf, float time, std::function<void()> then = {});
    // Levels play at most as many words as they have caterpillars; the
    // caterpillars past that are hidden and dropped from `list`.
    static void HideSurplus(std::vector<vl::Ref<Caterpillar>>& list, size_t kept);
    static void HideSurplus(std::vector<vl::Ref<vl::GameObject>>& list, size_t kept);
    static void SwitchColliders(const std::vector<vl::Ref<Caterpillar>>& list, bool enabled);
    static void SwitchColliders(const std::vector<vl::Ref<vl::GameObject>>& list, bool enabled);
    // The played word's text before the level has laid itself out (the
    // intro's first action plays before it).
    static std::string SelectedWordText();
    // "Exercise6LevelN :: layout : m@-2.8 ... / o@1.5 ... / moto ...": the
    // caterpillars and leaves left to right and the words in the order asked,
    // so a kept input script can be checked against the seed.
    void LogLayout(const char* level, const std::vector<Caterpillar*>& caterpillars,
                          const std::vector<vl::GameObject*>& leaves);
    // The same, read from the level's lists.
    void LogLayout(const char* level, const std::vector<vl::Ref<Caterpillar>>& caterpillars,
                   const std::vector<vl::Ref<vl::GameObject>>& leaves);
    // The level's words from the word box, at most `most` (a caterpillar for
    // each): a small word box gives fewer, and the level plays what it has.
    WordDataList& TakeWords(size_t most);
    // No word to play: the level says so and closes.
    void NothingToPlay(const char* level);
};
