#pragma once
// The small pieces of a sentence-book page: a picture the child touches to
// hear its word and drags onto the page, the mark of a word to find inside a
// sentence (it keeps the picture placed on it), the tap that replays the
// reading of a completed page, and the tap that replays the instructions.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vl {
class Camera;
class SpriteRenderer;
}  // namespace vl
class Ex9BookPage;

class Ex9Picture : public vl::Component {
public:
    static void Describe(vl::Describer<Ex9Picture>& d);

    vl::Ref<vl::SpriteRenderer> spriteSticker;
    float currentStickerAlpha = 1;
    float destinationStickerAlpha = 1;
    vl::Vector3 dragStartPosition;
    bool inDrag = false;
    vl::Ref<vl::Camera> cam;

    void Start() override;
    void Update() override;
    void OnMouseDown();
    void OnMouseUp();

    void HideSticker() { destinationStickerAlpha = 0; }
    vl::Routine ReturnToPosition();
    vl::Routine PlayWordSound();

private:
    void SetSortingLayer(const std::string& layer);
};

class WordDestination : public vl::Component {
public:
    static void Describe(vl::Describer<WordDestination>& d);

    vl::Ref<Ex9Picture> droppedPicture;

    // The word to find is the object's name.
    const std::string& Word() const;
    Ex9Picture* DroppedPicture() const { return droppedPicture.get(); }
    void SetDroppedPicture(Ex9Picture* p) { droppedPicture = p; }
};

class Ex9SentenceClick : public vl::Component {
public:
    static void Describe(vl::Describer<Ex9SentenceClick>& d);

    vl::Ref<Ex9BookPage> bookPage;
    bool isPlaying = false;

    void Start() override;
    void OnMouseUpAsButton();
    vl::Routine PlaySentence();
};

class Ex9Instructions : public vl::Component {
public:
    static void Describe(vl::Describer<Ex9Instructions>& d);

    vl::Ref<Ex9BookPage> bookPage;

    void Start() override;
    void OnMouseUpAsButton();
};
