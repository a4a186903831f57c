#pragma once
// One page of the sentence book: its sentence and five pictures; it judges
// the pictures dropped on it, records the completed sentence for the child,
// reads it aloud with a moving hand, turns like a real page and then asks
// the book for the next page or the end. The first page speaks the
// instructions and, for a child who never completed a sentence, shows a hand
// that drags a right picture into place.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vl {
class Renderer;
class SpriteRenderer;
class Template;
class TextMesh;
class Transform;
}  // namespace vl
class Ex9Controller;
class Ex9Picture;
class SentenceItem;
class TutorialDragHand;

class Ex9BookPage : public vl::Component {
public:
    static void Describe(vl::Describer<Ex9BookPage>& d);

    static constexpr int nbAvailablePictures = 5;
    static constexpr float offsetPicturesShowHide = 1.2f;
    static constexpr float kMaxTextWidth = 3.3f;
    // Below this a sentence stops shrinking; a text that still does not fit is drawn wider.
    static constexpr int kMinFontSize = 10;
    // Page n draws at sorting orders base + step x n and the 19 above (pages lie below the host and the buttons of the scene).
    static constexpr int kPageOrderBase = -2000;
    static constexpr int kPageOrderStep = 20;

    vl::Ref<vl::TextMesh> txtSentence;
    vl::Ref<vl::Transform> picturesParent;
    std::shared_ptr<vl::Template> pictureTemplate;
    vl::Ref<vl::Transform> pivotPageTurn;
    vl::Ref<vl::GameObject> btnNextPage;
    vl::Ref<vl::GameObject> btnPreviousPage;
    std::string audioGoodAnswer;
    std::vector<std::string> audioLevelCompleted;
    std::string audioWrongAnswer;
    // The swish of the page turning open or back ("" for none).
    std::string audioPageTurn;
    vl::Ref<vl::SpriteRenderer> pageBackground;
    vl::Ref<vl::Transform> karaokeHand;
    vl::Ref<vl::Transform> instructionsTransform;
    vl::Ref<TutorialDragHand> tutorialHand;

    vl::Ref<SentenceItem> sentenceItem;
    std::vector<vl::Ref<Ex9Picture>> tabPictures;
    int nbWordAdded = 0;
    int pageNumber = 0;
    vl::Ref<Ex9Controller> controller;
    bool sentenceCompleted = false;
    bool isPlayingInstructions = false;
    vl::Vector3 leftPagePosition;
    vl::Vector3 defaultAngles;
    float currentAngle = 0;
    float destAngle = 0;
    vl::Vector3 hiddenPosition;
    vl::Vector3 shownPosition;

    void Initialize(SentenceItem* pSentenceItem, int pPageNumber, Ex9Controller* pController);
    void Start() override;
    void Update() override;

    void ShowPage();
    void HidePage();
    vl::Routine ShowPictures();
    void HidePictures();
    void DestroyPictures();
    void PictureDropped(vl::GameObject* picture);
    void PlaySound(const std::string& pSoundFileName);
    vl::Routine PlaySentence();
    vl::Routine PlaySentenceAudio();
    vl::Routine PlayNameSound();
    float GetSentenceDuration() const;
    vl::Routine PlayInstructions();
    vl::Routine InstructionTalkAnimation();
    void NextPageButtonPressed();
    void PreviousPageButtonPressed();
    void UpdateNextPreviousPageButtons(int pNbPageTotal, bool pActivateColliders);
    void OnExerciceSuccess();
    vl::Routine NextPageAfterSuccess();
    float GetTextWidth(const std::string& s);

    Ex9Controller* Controller() const { return controller.get(); }
    bool LevelCompleted() const { return sentenceCompleted; }
    int PageNumber() const { return pageNumber; }
    bool HintStarted() const { return hintStarted_; }

private:
    void CreatePictures();
    void StartHint();
    void FitFont();
    void Turn(float angle);
    float NameSoundLength() const;
    void SetPageCollider(bool on);
    bool hintStarted_ = false;
    bool rowPlaced_ = false;
    vl::RoutineHandle showPictures_;
};
