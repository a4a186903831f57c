#pragma once
// The board of the tracing scene: one hanging sign per letter, a star on
// every letter the child has already traced. A tap on a sign plays its
// animation and three pops, glides the camera to the tracing view and starts
// that letter 4 s later; the back button of the tracing view returns here.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vl {
class Camera;
}
class DrawLetterController;

// A sign of the board: its letter as a capital.
class SelectLetterEx3 : public vl::Component {
public:
    static void Describe(vl::Describer<SelectLetterEx3>& d);
    std::string word;
    bool HasFrameWork() const override { return false; }
};

class DrawLetterGameControl : public vl::Component {
public:
    static void Describe(vl::Describer<DrawLetterGameControl>& d);

    std::vector<vl::Ref<vl::Transform>> cameraPositions;
    vl::Ref<DrawLetterController> moleGame;
    vl::Ref<vl::Camera> camera;
    int positions = 0;
    vl::Vector3 finalPosCamera;
    bool isOK = false;
    vl::Ref<vl::GameObject> letters;
    vl::Ref<vl::GameObject> finalLetters;
    vl::Ref<vl::GameObject> letterBackButton;
    vl::Ref<vl::GameObject> letterPlayed;
    std::vector<std::string> mLettersList;

    void Start() override;
    void Update() override;

    void InitExercise();
    void verifyLetters();
    void SetStars();
    vl::Routine PlayPopSound();
    vl::Routine StartMoleGame();

private:
    vl::RoutineHandle startMoleGame_;
};
