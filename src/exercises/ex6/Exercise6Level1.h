#pragma once
// Exercise 6, level 1: three words share the letter after their first
// consonant. Each caterpillar shows one of the first letters, the one leaf
// shows the shared letter; word after word the child feeds the leaf to the
// caterpillar that begins the word. A fed caterpillar leaves the game and
// the leaf comes back 3 s later for the next word.
#include <string>
#include <vector>

#include "exercises/ex6/Exercise6LevelManager.h"
#include "learner/WordData.h"

class Exercise6Level1 : public Exercise6LevelManager {
public:
    static void Describe(vl::Describer<Exercise6Level1>& d);

    std::vector<vl::Ref<Caterpillar>> Caterpillars;
    vl::Ref<vl::GameObject> Leaf;
    float scaleTime = 0.75f;
    int DragAndDropTag = 1;
    vl::Ref<vl::GameObject> goWrongDrop;
    int indexCurrentWord = 0;
    WordDataPtr currentWord;
    vl::Vector3 leafPosition;

    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void InitializeLevel() override;

    void SetConsonnant(const std::string& letter);
    void OnGoodDrop(vl::GameObject* caterpillar);
    void OnWrongDrop(vl::GameObject* caterpillar);
    void Unlink();

protected:
    void SwitchInteraction(bool enabled) override;

private:
    void OnEatAnimComplete(vl::GameObject* fed);
    vl::Routine StartNextLeaf(vl::Ref<Caterpillar> fed);
    std::string CurrentText() const;
    // The last word this level plays (the list may hold fewer than three).
    int LastIndex() const;
    vl::Ref<Caterpillar> eating_;
};
