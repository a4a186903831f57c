#pragma once
// The hint hand of the first page, which carries a right picture from its
// place towards the sentence a set number of times and fades away, and the
// page's next and previous buttons.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class TutorialDragHand : public vl::Component {
public:
    static void Describe(vl::Describer<TutorialDragHand>& d);

    float moveDuration = 1;
    int nbShow = 2;
    int compteurShow = 0;
    vl::Vector3 startPos, endPos;
    vl::Ref<vl::GameObject> draggedObject;
    vl::Vector3 dragObjectStartPos;
    bool inAnimation = false;
    bool toEndPos = true;
    float currentAlpha = 0;
    float destAlpha = 0;
    bool isInFade = false;

    void Awake() override;
    void Update() override;
    void ShowAnimation(const vl::Vector3& pStartPos, const vl::Vector3& pEndPos, vl::GameObject* pDraggedObject,
                       float pStartDelay);
    vl::Routine FadeIn(float pDelay);
    void AnimateHand();
    void FadeOut();

private:
    void StartFade(float from, float to);
    void Paint();
    void SetDraggedCollider(bool on);
};

class ChangePageButton : public vl::Component {
public:
    static void Describe(vl::Describer<ChangePageButton>& d);
    bool goToNextPage = true;
    void OnMouseUpAsButton();
};
