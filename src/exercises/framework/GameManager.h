#pragma once
// The manager of an exercise scene, on the object tagged "GameManager": it
// holds the level templates in play order, makes one level at a time, loads
// the exercise's talks, keeps the words and choices the levels share and,
// after the last level, records the exercise, sends "EndExercise" to the
// end-of-level tracker beside it and shows the word time line that leads back
// to the garden.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/scene/Template.h"

class WordProgressArrow;

class GameManager : public vl::Component {
public:
    static void Describe(vl::Describer<GameManager>& d);

    vl::Ref<vl::GameObject> BackButton;
    std::string exerciseId;
    std::vector<std::shared_ptr<vl::Template>> levels;
    std::shared_ptr<vl::Template> WordTimeLineBackGroundPrefab;
    vl::Ref<vl::GameObject> levelsParent;
    vl::Ref<vl::GameObject> WordTimeLine;
    WordDataList listWords;
    std::vector<std::string> selection;
    float lastLevelDestroyDelay = 0.f;
    vl::Ref<vl::GameObject> Camera_Ref;
    vl::Ref<vl::GameObject> TimeLineBackground;
    vl::Ref<vl::GameObject> currentLevel;
    int index = 0;

    int Index() const { return index; }
    vl::GameObject* CurrentLevel() const { return currentLevel.get(); }
    // The exercise has ended: a later NextLevel does nothing.
    bool Ended() const { return ended_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void NextLevel(std::function<void()> callback);
    void LoadLevel(vl::GameObject* parent, std::function<void()> callback);
    void CleanLevels();
    void CleanLevels(const std::vector<std::string>& levelToIgnore);
    static std::vector<std::string> RecoverLevel(const std::string& level);
    virtual void ExerciseEnd();
    void TimeLineBack();
    // "action_exercise" followed by the id.
    static std::string GetActionRessourceKey(const std::string& exerciseId);

private:
    vl::Routine ShowTimeLineLater();
    vl::Ref<WordProgressArrow> subscribed_;
    bool ended_ = false;
};
