#pragma once
// The word bank book: every word of the child's word box on labels, 14 to a
// double page in French order, narrowed to one initial letter by the letter
// wheel. Tapping a label selects its word and brings up the word's time line;
// the time line's back arrow puts the book back.
#include <string>
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"

namespace vl {
class UIScrollView;
class UIGrid;
class TextMesh;
class Template;
}  // namespace vl
class LeftPageExampleWord;
class WordProgressArrow;

class ScriptWordBankManager : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptWordBankManager>& d);
    static constexpr const char* kFilterLetters = "*abcdefghijklmnopqrstuvwxyz";
    static constexpr int kLetterCount = 27;

    float fadeTime = 0.5f;
    vl::Ref<vl::UIScrollView> letterWheel;
    vl::Ref<vl::UIGrid> wordContainer;
    std::shared_ptr<vl::Template> letterModel;
    vl::Ref<vl::GameObject> letterContainer;
    std::shared_ptr<vl::Template> labelModel;
    int wordCountPerPage = 14;
    int pageNumber = 0;
    vl::Ref<vl::TextMesh> pageDisplay;
    vl::Ref<vl::TextMesh> pageDisplayPlusOne;
    std::vector<vl::Ref<vl::GameObject>> endObjectsToFade;
    vl::Ref<vl::Transform> labelEndPosition;
    vl::Ref<vl::Transform> selectedWordPos;
    vl::Ref<LeftPageExampleWord> leftPageExampleWord;
    WordDataList* wordBank = nullptr;
    WordDataList wordBankFiltered;
    WordDataPtr currentWord;
    std::string filterLetter = "*";
    std::string previousFilterLetter = "*";
    vl::Vector3 targetPosBegin;
    vl::Vector3 targetPosEnd;
    vl::Ref<vl::GameObject> nextPageButton;
    vl::Ref<vl::GameObject> previousPageButton;
    std::vector<vl::Ref<vl::GameObject>> emptyLabels;
    vl::Ref<vl::GameObject> WordTimeLine;

    void Start() override;
    void OnDestroy() override;

    void ShowNextPage();
    void ShowPreviousPage();
    void UseWord(vl::Value label);
    void CheckLetter();
    // A letter of the wheel tapped (its tile's button message).
    void OnLetterTap(vl::Value letter);
    void CancelSelectWord();
    void ShowWordPage(int page);
    void FilterWordBank();
    void ShowWords(const WordDataList& words);
    void UpdatePageButton();
    void ShowWonCoins();
    void ShowWonCoins(bool active);
    vl::GameObject* GetEmptyLabelInstance();
    void FreeEmptyLabelInstance(vl::GameObject* label);
    static std::string RemoveDiacritics(const std::string& text);
    // The wheel index of a spring position: nearest letter, clamped to the wheel.
    static int LetterIndex(float y, float begin, float end);
    void AnimateUseWord();
    vl::Routine AnimEtiquettes();

    // The labels under the word container that show a word now.
    std::vector<vl::GameObject*> ShownLabels() const;

private:
    vl::Routine FindWheelEnds();
    std::vector<vl::GameObject*> AllLabels() const;
    void SetFadeObjects(bool shown, float time);
    vl::GameObject* Wheel() const;
    vl::Ref<WordProgressArrow> subscribed_;
};
