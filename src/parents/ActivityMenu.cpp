/*
 * Shows the current child's progress and switches between the progress list, one game's details
 * and the words panel. RefreshKidActivity copies the figures under the account lock, fills the
 * labels and leaves each game's percentage in its gameDetails item. SelectGame reads the
 * percentage from there, so it shows the value of the last refresh. Presses go from Update to
 * Touch, which finds the object under the pointer and calls the method that switches the view.
 */
#include "parents/ActivityMenu.h"

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "parents/DashboardGameProgressionItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CameraRays.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/ConstantPath.h"
#include "services/LocalizedLabel.h"
#include "services/TextureLoader.h"

using namespace vl;

VL_COMPONENT(ActivityMenu)

void ActivityMenu::Describe(Describer<ActivityMenu>& d) {
    d.field("PlayerName", &ActivityMenu::PlayerName);
    d.field("LastSession", &ActivityMenu::LastSession);
    d.field("TimePlayed", &ActivityMenu::TimePlayed);
    d.field("wordsPlayed", &ActivityMenu::wordsPlayed);
    d.field("lblSoundsAndLetters", &ActivityMenu::lblSoundsAndLetters);
    d.field("lblTracingLetters", &ActivityMenu::lblTracingLetters);
    d.field("lblInitialSounds", &ActivityMenu::lblInitialSounds);
    d.field("lblWordsThatRhyme", &ActivityMenu::lblWordsThatRhyme);
    d.field("barSoundsAndLetters", &ActivityMenu::barSoundsAndLetters);
    d.field("barTracingLetters", &ActivityMenu::barTracingLetters);
    d.field("barInitialSounds", &ActivityMenu::barInitialSounds);
    d.field("barWordsThatRhyme", &ActivityMenu::barWordsThatRhyme);
    d.field("lblLearnToBlend", &ActivityMenu::lblLearnToBlend);
    d.field("lblShortToLongVowel", &ActivityMenu::lblShortToLongVowel);
    d.field("lblWordsFactory", &ActivityMenu::lblWordsFactory);
    d.field("lblSightWords", &ActivityMenu::lblSightWords);
    d.field("lblStartingToRead", &ActivityMenu::lblStartingToRead);
    d.field("barLearnToBlend", &ActivityMenu::barLearnToBlend);
    d.field("barShortToLongVowel", &ActivityMenu::barShortToLongVowel);
    d.field("barWordsFactory", &ActivityMenu::barWordsFactory);
    d.field("barSightWords", &ActivityMenu::barSightWords);
    d.field("barStartingToRead", &ActivityMenu::barStartingToRead);
    d.field("photoKid", &ActivityMenu::photoKid);
    d.field("generalSceneryGameProgress", &ActivityMenu::generalSceneryGameProgress);
    d.field("gameDetails", &ActivityMenu::gameDetails);
    d.field("lblTitle", &ActivityMenu::lblTitle);
    d.field("lblTip", &ActivityMenu::lblTip);
    d.field("lblTipPosYIfDetails", &ActivityMenu::lblTipPosYIfDetails);
    d.field("lblTipPosYIfNoDetails", &ActivityMenu::lblTipPosYIfNoDetails);
    d.field("txtPourcentageProgress", &ActivityMenu::txtPourcentageProgress);
    d.field("spriteIcon", &ActivityMenu::spriteIcon);
    d.field("line", &ActivityMenu::line);
    d.field("backButton", &ActivityMenu::backButton);
    d.field("progressPanel", &ActivityMenu::progressPanel);
    d.field("lblProgression", &ActivityMenu::lblProgression);
    d.field("wordsPanel", &ActivityMenu::wordsPanel);
    d.field("game1Test", &ActivityMenu::game1Test);
    d.field("parentsCornerCamera", &ActivityMenu::parentsCornerCamera);
    d.message("RefreshKidActivity", &ActivityMenu::RefreshKidActivity);
    d.message("SelectGame", &ActivityMenu::SelectGame);
    d.message("BackFromSelectedGame", &ActivityMenu::BackFromSelectedGame);
    d.message("OpenWordsPanel", &ActivityMenu::OpenWordsPanel);
    d.message("CloseWordsPanel", &ActivityMenu::CloseWordsPanel);
}

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A percent of 45 fills the bar to 0.45 and reads "45 %". Without the cast, integer division would
// leave the bar empty for values below 100.
void ShowStat(const Ref<UILabel>& label, const Ref<UISprite>& bar, int percent) {
    if (bar) bar->fillAmount = static_cast<float>(percent) / 100.f;
    if (label) label->SetText(std::to_string(percent) + " %");
}

// Climbs the parents from go, which itself counts as under root when they are the same object. A
// null go gives false.
bool IsUnder(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (g == root) return true;
    return false;
}
}  // namespace

// Refreshing on each enable brings in what changed while the menu was hidden.
void ActivityMenu::OnEnable() { RefreshKidActivity(); }

void ActivityMenu::Start() {
    // Selecting the first game once lays the detail view out before anyone sees it.
    SelectGame(game1Test.get());
    // Must follow the selection above, otherwise the menu would open on the first game's details
    // instead of the progress list.
    BackFromSelectedGame();
    RefreshKidActivity();
}

// Only the first character counts: "3abc" gives '3' - '0' = 3, and "12" gives 1. Zero means no
// game, so a name that starts with '0' or a letter is refused as well.
int ActivityMenu::GameNumber(const std::string& name) {
    if (name.empty() || name[0] < '1' || name[0] > '9') return 0;
    return name[0] - '0';
}

void ActivityMenu::RefreshKidActivity() {
    struct Game {
        WordExercise exercise;
        const Ref<UILabel>& label;
        const Ref<UISprite>& bar;
        size_t detail;
        int stat = 0;
    };
    // The last number is the zero-based place in gameDetails, which differs from the row order
    // here. It must agree with the button names: a button starting with "4" selects index 3, the
    // same entry that receives the rhyme percentage.
    Game games[] = {{WordExercise::GameSoundsAndLetters, lblSoundsAndLetters, barSoundsAndLetters, 0},
                    {WordExercise::GameWordsThatRhyme, lblWordsThatRhyme, barWordsThatRhyme, 3},
                    {WordExercise::GameInitialSounds, lblInitialSounds, barInitialSounds, 2},
                    {WordExercise::GameTracingLetters, lblTracingLetters, barTracingLetters, 1}};
    // Everything the widgets need is copied into these locals, so the lock is released before
    // labels are changed or the picture is loaded.
    std::string name, lastSession, timePlayed, url, picture;
    size_t words = 0;
    {
        // A server reply's worker may be changing the child meanwhile.
        std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
        KidDataPtr kid = AccountManager::Shared().CurrentKid();
        // Without a current child the widgets keep what they showed before.
        if (!kid) return;
        name = kid->firstname.value_or("");
        lastSession = kid->GetLastSessionDateAndPlayTime();
        timePlayed = kid->GetTotalPlayTime();
        // A child without a state counts as zero words.
        words = kid->state ? kid->state->WordBox().size() : 0;
        for (Game& g : games) g.stat = kid->GetGameStat(g.exercise);
        url = kid->pictureUrl.value_or("");
        picture = kid->pictureName.value_or("");
    }
    if (PlayerName) PlayerName->SetText(name);
    if (LastSession) LastSession->SetText(lastSession);
    if (TimePlayed) TimePlayed->SetText(timePlayed);
    if (wordsPlayed) wordsPlayed->SetText(std::to_string(words));
    for (const Game& g : games) {
        ShowStat(g.label, g.bar, g.stat);
        // Skips a game whose entry is empty or beyond the end of the list. SelectGame shows this
        // stored number later, so it has to be refreshed along with the bars.
        if (g.detail < gameDetails.size() && gameDetails[g.detail]) gameDetails[g.detail]->progression = g.stat;
    }
    // Both the address and the file name are needed; if either is empty the present photo stays.
    if (photoKid && !url.empty() && !picture.empty()) photoKid->LoadImage(url, picture, ConstantPath::PATH_USER_IMAGE());
}

// Opens the detail view of the game whose number starts the button's name, and returns false with
// the view unchanged when there is none. For a name starting with "2", a is 2 and gameDetails[1]
// is shown. A null button is refused without a warning.
bool ActivityMenu::SelectGame(GameObject* button) {
    const int a = button ? GameNumber(button->name()) : 0;
    // A button named for no game, or for one past the list, is a touch to ignore.
    if (a == 0 || a > static_cast<int>(gameDetails.size()) || !gameDetails[a - 1]) {
        if (button) Log::Warning("ActivityMenu :: no game for the button " + button->name());
        return false;
    }
    // The checks above guarantee a valid index and a filled entry, so game can be used below
    // without a null test.
    DashboardGameProgressionItem* game = gameDetails[a - 1].get();
    SetActive(generalSceneryGameProgress, true);
    for (size_t i = 0; i < gameDetails.size(); ++i)
        if (gameDetails[i]) gameDetails[i]->gameObject()->SetActive(static_cast<int>(i) == a - 1);
    SetActive(progressPanel, false);
    SetActive(lblProgression, false);
    if (lblTitle) {
        lblTitle->ChangeKey(game->textCode);
        lblTitle->UpdateLocalization();
    }
    if (lblTip) {
        // The tip's text key is the title's key with "tip" added, so a textCode of "abc" looks up
        // "abctip". Each game needs both keys.
        lblTip->ChangeKey(game->textCode + "tip");
        lblTip->UpdateLocalization();
        Transform* t = lblTip->transform();
        const Vector3 p = t->localPosition();
        // Only the height depends on whether the game has details; x and z keep their present
        // values.
        t->SetLocalPosition({p.x, game->hasGameDetails ? lblTipPosYIfDetails : lblTipPosYIfNoDetails, p.z});
    }
    if (txtPourcentageProgress) {
        txtPourcentageProgress->color = game->color;
        txtPourcentageProgress->text = std::to_string(game->progression) + "%";
    }
    if (line) line->color = game->color;
    if (backButton) backButton->color = game->color;
    if (spriteIcon) spriteIcon->SetEmoji(game->sprite);
    return true;
}

// Returns to the progress list by hiding every detail item, so it does not need to know which game
// was open and does no harm when none was.
void ActivityMenu::BackFromSelectedGame() {
    SetActive(generalSceneryGameProgress, false);
    for (const auto& g : gameDetails)
        if (g) g->gameObject()->SetActive(false);
    SetActive(progressPanel, true);
    SetActive(lblProgression, true);
}

// Hides the progress list while the words are shown. CloseWordsPanel reverses these three
// switches, so a widget added to one belongs in the other too.
void ActivityMenu::OpenWordsPanel() {
    SetActive(wordsPanel, true);
    SetActive(progressPanel, false);
    SetActive(lblProgression, false);
}

void ActivityMenu::CloseWordsPanel() {
    SetActive(wordsPanel, false);
    SetActive(progressPanel, true);
    SetActive(lblProgression, true);
}

void ActivityMenu::Update() {
    // True only in the frame the button goes down, so holding it does not repeat the action.
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 p = Input::mousePosition();
        Touch({p.x, p.y});
    }
}

// Goes on when no widget is hit or when the widget belongs to this menu. The buttons are then
// looked for with a ray through the scene, and their name or tag decides the action.
void ActivityMenu::Touch(const Vector2& screen) {
    Log::Info("Clicked");
    // A popup or the tab bar drawn over the dashboard takes its own touches.
    if (GameObject* widget = UIEventSystem::HitTest(screen); widget && !IsUnder(widget, gameObject())) return;
    // Nothing happens when no ray can be made for the point, or when no collider lies within 100
    // units along it.
    Ray ray;
    RaycastHit hit;
    if (!CameraRays::ScreenPointToRay(screen, ray) || !Physics::Raycast(ray, hit, 100.f) || !hit.gameObject()) return;
    GameObject* go = hit.gameObject();
    // The order of these tests matters. "BackButton" is matched by name before the tag is looked
    // at, so it works even if tagged "Button". The two words buttons come after the tag test and
    // must not carry that tag: "WordsButton" would go to SelectGame, where 'W' gives game number 0
    // and the touch is ignored.
    if (go->name() == "BackButton") {
        BackFromSelectedGame();
    } else if (go->tag() == "Button") {
        Log::Info("Select Game");
        SelectGame(go);
    } else if (go->name() == "WordsButton") {
        OpenWordsPanel();
    } else if (go->name() == "BackButtonWordsList") {
        CloseWordsPanel();
    }
}
