#pragma once
// The parents' dashboard of the current child: name, photo, last time
// played, total play time, number of words, a bar per game and a detail view
// per game with its letter cells; the words list opens beside it. The game
// buttons and the back buttons are found by a ray from the main camera, by
// name and tag.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class Camera;
class SpriteRenderer;
class TextMesh;
class UILabel;
class UISprite;
}  // namespace vl
class DashboardGameProgressionItem;
class LocalizedLabel;
class TextureLoader;

class ActivityMenu : public vl::Component {
public:
    static void Describe(vl::Describer<ActivityMenu>& d);

    vl::Ref<vl::UILabel> PlayerName, LastSession, TimePlayed, wordsPlayed;
    vl::Ref<vl::UILabel> lblSoundsAndLetters, lblTracingLetters, lblInitialSounds, lblWordsThatRhyme;
    vl::Ref<vl::UISprite> barSoundsAndLetters, barTracingLetters, barInitialSounds, barWordsThatRhyme;
    // The five games the dashboard does not measure keep what the scene shows.
    vl::Ref<vl::UILabel> lblLearnToBlend, lblShortToLongVowel, lblWordsFactory, lblSightWords, lblStartingToRead;
    vl::Ref<vl::UISprite> barLearnToBlend, barShortToLongVowel, barWordsFactory, barSightWords, barStartingToRead;
    vl::Ref<TextureLoader> photoKid;
    vl::Ref<vl::GameObject> generalSceneryGameProgress;
    // Index = game number - 1.
    std::vector<vl::Ref<DashboardGameProgressionItem>> gameDetails;
    vl::Ref<LocalizedLabel> lblTitle, lblTip;
    float lblTipPosYIfDetails = 0.f, lblTipPosYIfNoDetails = 0.f;
    vl::Ref<vl::TextMesh> txtPourcentageProgress;
    vl::Ref<vl::SpriteRenderer> spriteIcon, line, backButton;
    vl::Ref<vl::GameObject> progressPanel, lblProgression, wordsPanel, game1Test;
    vl::Ref<vl::Camera> parentsCornerCamera;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    // It answers presses only, which wake a frame of their own.
    bool HasFrameWork() const override { return false; }

    void RefreshKidActivity();
    // False (nothing changes) for an object that names no game of the list.
    bool SelectGame(vl::GameObject* button);
    void BackFromSelectedGame();
    void OpenWordsPanel();
    void CloseWordsPanel();
    // What a press at this screen point (pixels, bottom-left origin) does.
    void Touch(const vl::Vector2& screen);

    // The game a button's name begins with (1 to 9), 0 when none.
    static int GameNumber(const std::string& buttonName);
};
