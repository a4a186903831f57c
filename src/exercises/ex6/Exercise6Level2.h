#pragma once
// Exercise 6, level 2: three words share the first letter of the played word
// and differ in the letter after it. One caterpillar at a time shows the
// first letter; the leaves show the letters after it. The child feeds the
// caterpillar the leaf that goes on with the word; 3 s after it has eaten the
// leaves come back and the next caterpillar comes out.
#include <string>
#include <vector>

#include "exercises/ex6/Exercise6LevelManager.h"
#include "learner/WordData.h"

class Exercise6Level2 : public Exercise6LevelManager {
public:
    static void Describe(vl::Describer<Exercise6Level2>& d);

    std::vector<vl::Ref<Caterpillar>> caterpillars;
    std::vector<vl::Ref<vl::GameObject>> Leafs;
    int indexCurrentWord = 0;
    float scaleTime = 0.75f;
    int TagDragAndDrop = 1;
    WordDataPtr currentWord;
    vl::Ref<vl::GameObject> goWrongDrop;

    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void InitializeLevel() override;

    void OnCaterpillarDrop(vl::GameObject* caterpillar);
    void Unlink();

protected:
    void SwitchInteraction(bool enabled) override;

private:
    vl::Routine InitNewCaterpillar(bool first);
    void GoodDrop(Caterpillar* c, vl::GameObject* leaf);
    void WrongDrop(Caterpillar* c, vl::GameObject* leaf);
    void OnEatAnimComplete(vl::GameObject* fed);
    std::string CurrentText() const;
    Caterpillar* CurrentCaterpillar() const;
    vl::Ref<Caterpillar> eating_;
};
