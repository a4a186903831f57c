#pragma once
// The sign over an exercise scene that shows the chosen letter, vowel, sound
// or word beginning; it rises out of view and comes down again around each
// level change. A read-aloud holder on the sign says what it shows when the
// child taps it.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/TextMesh.h"

class LetterSign : public vl::Component {
public:
    static void Describe(vl::Describer<LetterSign>& d);
    enum class State { Down, MovingUp, Up, MovingDown };

    float MoveAnimationDuration = 0.5f;
    float MoveAnimationDistance = 0.35f;
    // Placed in view in the scene; when false it is raised at once at start.
    bool startDown = true;
    vl::Ref<vl::TextMesh> textMesh;
    State state = State::Down;
    static inline bool DEBUG = false;

    void Start() override;
    // Shows `displayedText` (hides the text when empty) and gives the sign's
    // read-aloud holder `soundText`, or the shown text when there is none.
    void SetText(const std::string& displayedText, const std::string* soundText);
    void SetText(const std::string& displayedText, const std::string& soundText) { SetText(displayedText, &soundText); }
    // Slides out of view (nothing when already up or on its way).
    void MoveUp(bool instant);
    // Slides back into view (nothing when already down or on its way).
    void MoveDown(bool instant);
    void onMoveUpComplete();
    void onMoveDownComplete();

private:
    void Move(bool up, bool instant);
    float restY_ = 0.f;
    bool restKnown_ = false;
};
