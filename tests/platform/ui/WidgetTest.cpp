/*
 * Builds small widget trees in code or from scene data, feeds them pointer, text and key input,
 * and checks the callbacks, values, positions and pixels that follow. Input injected into
 * UIEventSystem is handled in the next Step, so each change of the pointer is followed by one.
 * Menu components write the messages they get to gHeard, the shared record most of the input tests
 * compare. The later tests cover text layout, where line breaks must hold at each width and scale.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "support/PresentFixture.h"

using namespace vl;

namespace {

// Shared by each Menu in the process, also by those a scene file creates. It outlives a test, so
// SetUp clears it.
std::vector<std::string> gHeard;

// Receives messages by name and records each with its argument, which shows what was called, with
// what and in which order.
struct Menu : Component {
    static void Describe(Describer<Menu>& d) {
        d.message("OnClickPlay", &Menu::OnClickPlay);
        d.message("SelectGame", &Menu::SelectGame);
        d.message("OnActivate", &Menu::OnActivate);
        d.message("OnSubmit", &Menu::OnSubmit);
    }
    void OnClickPlay() { gHeard.push_back("OnClickPlay"); }
    // A null object is recorded as "null", so a binding that passes no object fails the comparison
    // instead of crashing.
    void SelectGame(GameObject* g) { gHeard.push_back("SelectGame(" + (g ? g->name() : std::string("null")) + ")"); }
    void OnActivate(bool on) { gHeard.push_back(std::string("OnActivate(") + (on ? "true" : "false") + ")"); }
    void OnSubmit(std::string text) { gHeard.push_back("OnSubmit(" + text + ")"); }
};
VL_COMPONENT(Menu)

}  // namespace

// A widget root of 640 × 400 virtual pixels over a 640 × 400 screen: one
// virtual pixel is one screen pixel, the origin at the screen's centre.
class Widgets : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        gHeard.clear();
        root = GameObject::Create("Root");
        root->AddComponent<UIRoot>()->manualHeight = 400;
        menu = GameObject::Create("Menu");
        menu->AddComponent<Menu>();
    }
    // Without a parent the widget goes under root. The position is set after the parent, so it
    // counts from the parent's origin.
    GameObject* Widget(const char* name, GameObject* parent, Vector3 at, float w = 160, float h = 80) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent ? parent->transform() : root->transform(), false);
        g->transform()->SetLocalPosition(at);
        auto* s = g->AddComponent<UISprite>();
        s->width = w;
        s->height = h;
        return g;
    }
    // Screen points have a bottom-left origin: (320, 200) is the root's centre.
    void Tap(Vector2 at) {
        // Down and up each get a frame of their own, so widgets see a press and then a release.
        UIEventSystem::InjectPointer(at, true);
        engine->Step();
        UIEventSystem::InjectPointer(at, false);
        engine->Step();
    }
    // Moves in equal parts, one a frame, and releases at the end point. From x = 400 to 250 in 6
    // steps the pointer moves 25 pixels a frame.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        UIEventSystem::InjectPointer(from, true);
        engine->Step();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the fraction. Dividing whole numbers would give 0 until the last step
            // and turn the drag into one jump.
            UIEventSystem::InjectPointer(from + (to - from) * (static_cast<float>(i) / steps), true);
            engine->Step();
        }
        UIEventSystem::InjectPointer(to, false);
        engine->Step();
    }
    GameObject* root = nullptr;
    GameObject* menu = nullptr;
};

TEST_F(Widgets, ButtonsClickOnlyWhenReleasedOverThemAndPassTheirBindings) {
    GameObject* play = Widget("Play", nullptr, {0, 0, 0});
    auto* b = play->AddComponent<UIButton>();
    b->onClick.push_back(EventBinding{menu, "OnClickPlay"});
    EventBinding withSelf{menu, "SelectGame"};
    // Set before push_back, which stores a copy. With Self the message carries the clicked object,
    // so the record reads SelectGame(Play).
    withSelf.argKind = EventBinding::Arg::Self;
    b->onClick.push_back(withSelf);
    std::vector<std::string> presses;
    UIEventListener::Get(play)->onPress.Add([&](GameObject* g, bool down) { presses.push_back(g->name() + (down ? "+" : "-")); });
    GameObject* label = GameObject::Create("Caption");
    label->transform()->SetParent(play->transform(), false);
    label->AddComponent<UILabel>()->text = "Play";

    // The button covers x 240 to 400 and y 160 to 240, so this point is over it and also near the
    // caption at its centre.
    UIEventSystem::InjectPointer({330, 205}, true);
    engine->Step();
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, b->pressedScale) << "a pressed button gives way a little";
    UIEventSystem::InjectPointer({330, 205}, false);
    engine->Step();
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, 1.f);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"OnClickPlay", "SelectGame(Play)"})) << "the label over the button does not catch the tap";
    EXPECT_EQ(presses, (std::vector<std::string>{"Play+", "Play-"}));

    struct Case { const char* what; Vector2 down, up; bool enabled; };
    // Each row breaks one condition of a click: the press and the release must both be over the
    // button, and it must be enabled.
    const Case misses[] = {
        {"released outside", {330, 205}, {600, 380}, true},
        {"pressed outside", {600, 380}, {330, 205}, true},
        {"not enabled", {330, 205}, {330, 205}, false},
    };
    for (const auto& c : misses) {
        gHeard.clear();
        b->SetIsEnabled(c.enabled);
        UIEventSystem::InjectPointer(c.down, true);
        engine->Step();
        UIEventSystem::InjectPointer(c.up, false);
        engine->Step();
        EXPECT_TRUE(gHeard.empty()) << c.what;
    }
    // Enabled again after the last row, as otherwise the drag below would stay silent for the
    // wrong reason.
    b->SetIsEnabled(true);
    gHeard.clear();
    // Both ends lie on the button, so it is the 60 pixels of movement alone that keep this from
    // being a click.
    Drag({300, 205}, {360, 205});
    EXPECT_TRUE(gHeard.empty()) << "a drag is not a click";

    // A blocker drawn over the button takes the touch.
    GameObject* blocker = Widget("Blocker", nullptr, {0, 0, 0}, 640, 400);
    blocker->GetComponent<UISprite>()->raycastTarget = true;
    // Covers the whole screen, button included. The higher depth puts it in front, and
    // raycastTarget lets a bare sprite catch touches.
    blocker->GetComponent<UISprite>()->depth = 10;
    EXPECT_EQ(UIEventSystem::HitTest({330, 205}), blocker);
    Tap({330, 205});
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(Widgets, InputValidatorAndLimitCountCodePoints) {
    GameObject* field = Widget("Name", nullptr, {0, 0, 0}, 300, 70);
    GameObject* text = GameObject::Create("Text");
    text->transform()->SetParent(field->transform(), false);
    text->AddComponent<UILabel>();
    auto* in = field->AddComponent<UIInput>();
    in->defaultText = "Prénom";
    // The field has found its label and filled in the placeholder by the end of this step.
    engine->Step();
    EXPECT_EQ(text->GetComponent<UILabel>()->text, "Prénom") << "the placeholder shows while empty";

    // A zero switches a column off: no limit, no refused character, no character to change.
    struct Case { const char* what; int limit; char32_t refuse; char32_t from, to; const char* typed; const char* want; };
    const Case cases[] = {
        {"plain text", 0, 0, 0, 0, "Léa", "Léa"},
        {"a refused character is left out", 0, U'1', 0, 0, "Lé1a", "Léa"},
        {"a changed character is inserted changed", 0, 0, U'a', U'A', "Léa", "LéA"},
        {"the limit counts é as one", 3, 0, 0, 0, "Zoé!", "Zoé"},
        {"the limit counts emoji as one", 2, 0, 0, 0, "🐛🦫x", "🐛🦫"},
    };
    for (const auto& c : cases) {
        // Emptied first, since the limit counts what is already in the field.
        in->SetValue("");
        in->characterLimit = c.limit;
        // The returned character is the one inserted, and 0 drops it: with a changed to A, "Léa"
        // becomes "LéA".
        in->onValidate = [c](const std::string&, char32_t ch) -> char32_t {
            if (c.refuse && ch == c.refuse) return 0;
            if (c.from && ch == c.from) return c.to;
            return ch;
        };
        // With a limit of 3, "Zoé!" stops at "Zoé", which is four bytes long. A count of bytes
        // would stop before the é.
        in->Insert(c.typed);
        EXPECT_EQ(in->value(), c.want) << c.what;
    }
    // Lifts the last row's rule and limit, which would otherwise cut the text typed below.
    in->onValidate = nullptr;
    in->characterLimit = 0;

    // Typed through the event system once it has the focus; submit handlers get the text.
    in->SetValue("");
    in->onSubmitBindings.push_back(EventBinding{menu, "OnSubmit"});
    std::string submitted;
    in->onSubmit.Add([&](const std::string& t) { submitted = t; });
    // The field must be selected before text is injected.
    Tap({320, 200});
    EXPECT_TRUE(in->isSelected());
    UIEventSystem::InjectText("Noé");
    engine->Step();
    // Backspace, letter and submit are all queued for one step and must be handled in this order:
    // "Noé" loses its é, gains an l, and "Nol" is submitted.
    UIEventSystem::InjectBackspace();
    UIEventSystem::InjectText("l");
    UIEventSystem::InjectSubmit();
    engine->Step();
    EXPECT_EQ(in->value(), "Nol");
    EXPECT_EQ(submitted, "Nol");
    EXPECT_EQ(gHeard, std::vector<std::string>{"OnSubmit(Nol)"});
    EXPECT_EQ(text->GetComponent<UILabel>()->text, "Nol|") << "a caret shows while focused";
    in->inputType = UIInputType::Password;
    // The type was set directly, so the label is refreshed by hand. It shows one star a character,
    // and the caret stays.
    in->UpdateLabel();
    EXPECT_EQ(text->GetComponent<UILabel>()->text, "***|");
    Tap({20, 20});
    EXPECT_FALSE(in->isSelected()) << "a tap elsewhere takes the focus away";
}

TEST_F(Widgets, TogglesInAGroupKeepOneOnAndTellTheirObject) {
    std::vector<UIToggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        // The tabs stand at screen x 120, 320 and 520, each 160 wide, so a tap can reach only one
        // of them.
        GameObject* g = Widget(("Tab" + std::to_string(i)).c_str(), nullptr, {-200.f + 200 * i, 0, 0});
        // A toggle tells its own object, so each tab needs a Menu to answer. The fixture's menu
        // object hears nothing of this.
        g->AddComponent<Menu>();
        auto* t = g->AddComponent<UIToggle>();
        t->group = 1;
        tabs.push_back(t);
    }
    tabs[0]->Set(true);
    // Drops what switching the first tab on has reported, so that only the tap's messages are
    // compared.
    gHeard.clear();
    Tap({320 + 200, 200});
    EXPECT_FALSE(tabs[0]->value());
    EXPECT_TRUE(tabs[2]->value());
    EXPECT_EQ(UIToggle::GetActiveToggle(1), tabs[2]);
    // The tab that was on hears of its change first, then the new one.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"OnActivate(false)", "OnActivate(true)"}));
    Tap({320 + 200, 200});
    EXPECT_TRUE(tabs[2]->value()) << "the one on stays on in a group";

    GameObject* box = Widget("Check", nullptr, {0, 150, 0});
    // Left without a group, so nothing holds it on and a second tap may switch it off.
    auto* check = box->AddComponent<UIToggle>();
    Tap({320, 350});
    EXPECT_TRUE(check->value());
    Tap({320, 350});
    EXPECT_FALSE(check->value()) << "a check box switches both ways";
}

TEST_F(Widgets, GridArrangesInChildOrderOrByNumbersInNames) {
    GameObject* grid = GameObject::Create("Grid");
    grid->transform()->SetParent(root->transform(), false);
    // The order here tells the two sortings apart: as children 10 comes first, by number it comes
    // last. The inactive child must take no cell.
    for (const char* n : {"10_ette", "2_ai", "1_ou", "hidden"}) {
        GameObject* c = GameObject::Create(n);
        c->transform()->SetParent(grid->transform(), false);
        if (std::string(n) == "hidden") c->SetActive(false);
    }
    auto* g = grid->AddComponent<UIGrid>();
    g->cellWidth = 100;
    g->cellHeight = 50;
    g->maxPerLine = 2;
    auto pos = [&](const char* n) { return grid->transform()->Find(n)->localPosition(); };
    g->Reposition();
    EXPECT_TRUE(pos("10_ette") == Vector3(0, 0, 0));
    EXPECT_TRUE(pos("2_ai") == Vector3(100, 0, 0));
    EXPECT_TRUE(pos("1_ou") == Vector3(0, -50, 0));
    g->sorting = UIGridSorting::Numeric;
    g->Reposition();
    EXPECT_TRUE(pos("1_ou") == Vector3(0, 0, 0));
    EXPECT_TRUE(pos("2_ai") == Vector3(100, 0, 0));
    EXPECT_TRUE(pos("10_ette") == Vector3(0, -50, 0));
    // Centred: two columns and two rows around the grid's position, the last row from the left.
    g->centered = true;
    // Two columns of 100 and two rows of 50 put the first cell half a step left of the middle and
    // half a step above it, at (-50, 25).
    g->Reposition();
    EXPECT_TRUE(pos("1_ou") == Vector3(-50, 25, 0));
    EXPECT_TRUE(pos("2_ai") == Vector3(50, 25, 0));
    EXPECT_TRUE(pos("10_ette") == Vector3(-50, -25, 0));
    g->arrangement = UIGridArrangement::Vertical;
    // Vertical fills downwards first: the second child now goes below the first, and the third
    // starts the next column.
    g->Reposition();
    EXPECT_TRUE(pos("1_ou") == Vector3(-50, 25, 0));
    EXPECT_TRUE(pos("2_ai") == Vector3(-50, -25, 0));
    EXPECT_TRUE(pos("10_ette") == Vector3(50, 25, 0));
}

TEST_F(Widgets, ScrollViewDragsItsRowsTellsTheEndAndSpringsBackInside) {
    GameObject* view = GameObject::Create("Wheel");
    view->transform()->SetParent(root->transform(), false);
    auto* panel = view->AddComponent<UIPanel>();
    panel->clipping = true;
    // Centred on the view, so the clip covers screen x 120 to 520.
    panel->clipRange = {0, 0, 400, 100};
    auto* sv = view->AddComponent<UIScrollView>();
    sv->movement = UIScrollMovement::Horizontal;
    for (int i = 0; i < 6; ++i) {
        // Six rows of 100 start at the clip's left edge and reach 200 pixels past its right one,
        // which is the distance the view can scroll.
        GameObject* row = Widget(("Row" + std::to_string(i)).c_str(), view, {-150.f + 100 * i, 0, 0}, 100, 100);
        row->AddComponent<UIDragScrollView>();
    }
    int finished = 0;
    sv->onDragFinished.Add([&] { ++finished; });
    EXPECT_FLOAT_EQ(sv->horizontalNormalizedPosition(), 0.f);
    Drag({400, 200}, {250, 200});
    EXPECT_EQ(finished, 1);
    // The pointer moves 150 pixels left. The check asks only for more than 100, which leaves room
    // for travel used up before the drag begins.
    EXPECT_LT(view->transform()->localPosition().x, -100.f);
    EXPECT_GT(sv->horizontalNormalizedPosition(), 0.4f);
    // x = 20 is left of the clip's edge at 120, where a row that was scrolled out must not be hit.
    EXPECT_EQ(UIEventSystem::HitTest({20, 200}), nullptr) << "rows outside the clip cannot be touched";

    // Pulled past its start it springs back so that the content fills the clip.
    Drag({250, 200}, {600, 200});
    // Leaves the spring time to settle before the position is read.
    engine->StepSeconds(1.5);
    EXPECT_NEAR(view->transform()->localPosition().x, 0, 1.f);
    EXPECT_NEAR(sv->horizontalNormalizedPosition(), 0, 0.01f);
}

TEST_F(Widgets, ASnappingScrollViewSpringsToItsNearestChildBeforeTheDragEndIsHeard) {
    GameObject* view = GameObject::Create("Wheel");
    view->transform()->SetParent(root->transform(), false);
    auto* panel = view->AddComponent<UIPanel>();
    panel->clipping = true;
    panel->clipRange = {0, 0, 100, 300};
    auto* sv = view->AddComponent<UIScrollView>();
    sv->movement = UIScrollMovement::Vertical;
    sv->momentum = false;
    // With momentum and the restriction both off, the snap is the only thing that moves the
    // content after the release.
    sv->restrictWithinPanel = false;
    sv->snapToChildren = true;
    GameObject* content = GameObject::Create("Letters");
    content->transform()->SetParent(view->transform(), false);
    for (int i = 0; i < 10; ++i)
        Widget(("L" + std::to_string(i)).c_str(), content, {0, -100.f * i, 0}, 90, 90)->AddComponent<UIDragScrollView>();
    // Starts at -1, which is no possible target here, so a handler that never ran fails the check
    // below.
    float heard = -1;
    // The handler reads the SpringPanel, so the snap must have set its target before the event is
    // sent. Sent earlier, the event would find no target to read.
    sv->onDragFinished.Add([&] { heard = view->GetComponent<SpringPanel>()->target.y; });
    // The children are 100 apart. At 230 pixels the third, which needs 200, is 30 away from the
    // centre and the fourth 70. The pointer ends above the clip, yet the drag goes on.
    Drag({320, 200}, {320, 430});
    EXPECT_FLOAT_EQ(heard, 200.f) << "230 pixels up: the third child is nearest the centre";
    engine->StepSeconds(1.5);
    EXPECT_NEAR(view->transform()->localPosition().y, 200.f, 0.5f);
}

TEST_F(Widgets, AWidgetScaledToNothingCatchesNoTouch) {
    GameObject* popup = Widget("Popup", nullptr, {0, 0, 0}, 300, 200);
    popup->GetComponent<UISprite>()->raycastTarget = true;
    // At scale 0 the widget's plane shrinks to one point. A hit test that divides by the scale or
    // maps each point there would make it catch touches everywhere.
    popup->transform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(UIEventSystem::HitTest({320, 200}), nullptr);
    EXPECT_EQ(UIEventSystem::HitTest({20, 20}), nullptr) << "nowhere, not even at its centre's image";
    // Back at full size it is hit again, so the misses above come from the scale and not from the
    // set-up.
    popup->transform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(UIEventSystem::HitTest({320, 200}), popup);
}

TEST_F(Widgets, PopupListOpensChoosesAndKeepsItsChoiceWhenHidden) {
    GameObject* g = GameObject::Create("Kids");
    g->transform()->SetParent(root->transform(), false);
    g->transform()->SetLocalPosition({0, 100, 0});
    auto* list = g->AddComponent<UIPopupList>();
    list->items = {"login.choose.child", "Léa", "Noé"};
    list->SetValue(list->items[0]);
    std::vector<std::string> changes;
    // Added after the first SetValue, so changes holds only what the tap chooses.
    list->onChange.Add([&](const std::string& v) { changes.push_back(v); });
    Tap({320, 300});
    EXPECT_TRUE(list->isOpen());
    // Rows as high as the box (72) below it: the third item's centre.
    Tap({320, 300 - 36 - 72 * 2 - 36});
    // The box's centre is at y = 300. Half the box, two rows and half a row lower gives 300 - 36 -
    // 144 - 36 = 84, the middle of the third row.
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->value(), "Noé");
    EXPECT_EQ(changes, std::vector<std::string>{"Noé"});
    g->SetActive(false);
    // One frame hidden and one shown again: neither may reset the value or fill the items a second
    // time.
    engine->Step();
    g->SetActive(true);
    engine->Step();
    EXPECT_EQ(list->value(), "Noé");
    EXPECT_EQ(list->items.size(), 3u);
}

TEST_F(Widgets, PanelAlphaFadesItsWidgetsAndLabelsSizeToTheirText) {
    GameObject* p = GameObject::Create("Tooltip");
    p->transform()->SetParent(root->transform(), false);
    auto* panel = p->AddComponent<UIPanel>();
    GameObject* text = GameObject::Create("Text");
    text->transform()->SetParent(p->transform(), false);
    auto* label = text->AddComponent<UILabel>();
    label->fontSize = 30;
    label->SetText("ab");
    // Taken as the measure before the text changes, since the width follows each SetText.
    float two = label->width;
    label->SetText("abab");
    EXPECT_NEAR(label->width, 2 * two, 3) << "a freely sized label takes its text's width";
    label->SetText("ab\nab");
    EXPECT_EQ(label->lineCount(), 2);
    panel->alpha = 0.5f;
    label->color.a = 0.5f;
    // The panel's and the label's alpha multiply: 0.5 × 0.5 = 0.25. Below, 3 is first cut to 1,
    // which leaves the panel's 0.5.
    EXPECT_FLOAT_EQ(label->finalAlpha(), 0.25f);
    label->color.a = 3.f;
    EXPECT_FLOAT_EQ(label->finalAlpha(), 0.5f) << "alpha above 1 counts as 1";
}

TEST_F(PresentTest, WidgetLookDrawsRoundedShapesTextAndStates) {
    ASSERT_TRUE(engine->LoadScene("present/Widgets"));
    engine->Step();
    DrawFrame();
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(engine->renderer()->SavePng(Artefact("widgets.png")));
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#FFFFFF"))) << "the card";
    EXPECT_TRUE(Near(Pixel(43, 33), Hex("#BFE3F2"))) << "the card's rounded corner shows the sky";
    EXPECT_TRUE(AnyNear(80, 125, 120, 175, Hex("#FF8C42"), 0.12f)) << "the play button";
    EXPECT_TRUE(AnyNear(320, 60, 400, 90, Hex("#409E43"), 0.12f)) << "the tagged name in the title";
    EXPECT_TRUE(Near(Pixel(500, 240), Hex("#409E43"), 0.12f)) << "the check box is on";
}

// A card over 1024 pixels wide once scaled to the screen: the intro's card on a 1920x1080
// screen. Its inside is one colour, with no gap where its corners meet its sides.
using PresentOnAFullHdScreen = OnScreenOf<PresentTest, 1920, 1080>;

TEST_F(PresentOnAFullHdScreen, AWideRoundedCardHasNoGapWhereItsCornersMeetItsSides) {
    AddMainCamera(Hex("#518BC1"));
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<UIRoot>()->manualHeight = 800;  // 1.35 screen pixels a unit
    GameObject* card = GameObject::Create("Card");
    card->transform()->SetParent(root->transform(), false);
    auto* s = card->AddComponent<UISprite>();
    s->shape = UIShape::RoundedRectangle;
    // 1120 × 1.35 = 1512 pixels, centred on a screen of 1920.
    s->width = 1120;  // 1512 pixels, from x = 204 to 1716
    s->height = 560;  // 756 pixels, from y = 162 to 918
    s->cornerRadius = 48;
    s->color = Hex("#FFF4D6");
    // At 1.35 pixels a unit these move the card by 0, 27, about 27.5 and about -10.3 pixels, so
    // its seams fall both on and between whole pixels.
    for (float y : {0.f, 20.f, 20.37f, -7.6f}) {
        card->transform()->SetLocalPosition({0, y, 0});
        DrawFrame();
        // Its corners end about 65 pixels in from each edge.
        int off = 0;
        // A row through the middle of the card. Bad pixels are counted, so a gap gives one failure
        // with a number instead of hundreds of lines.
        for (int px = 220; px < 1700; ++px) off += Near(Pixel(px, 540), Hex("#FFF4D6"), 0.004f) ? 0 : 1;
        // Columns down the card, four of them close together around x = 1716 - 65 = 1651, where
        // the right-hand corners meet the middle part.
        for (int py = 240; py < 840; ++py)
            for (int px : {280, 960, 1640, 1645, 1650, 1655}) off += Near(Pixel(px, py), Hex("#FFF4D6"), 0.004f) ? 0 : 1;
        EXPECT_EQ(off, 0) << "pixels off the card's colour inside it, moved up by " << y;
    }
}

TEST_F(Widgets, SceneDataBindsButtonsAndStartsDefaultClips) {
    // Loading replaces the scene, so the test finds its objects by name from here on and leaves
    // the fixture's root and menu alone.
    ASSERT_TRUE(engine->LoadScene("present/Bindings"));
    engine->Step();
    auto* anim = GameObject::Find("Sign")->GetComponent<Animation>();
    EXPECT_TRUE(anim->IsPlaying("Pop")) << "the default clip plays by itself";
    EXPECT_EQ(anim->clipNames(), (std::vector<std::string>{"Pop", "Second"}));
    Tap({320, 200});
    // The same record as for the button bound in code, this time with the bindings read from the
    // scene file.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"OnClickPlay", "SelectGame(Play)"}));
}

TEST_F(Widgets, ABindingReachesAClosedPanel) {
    auto* gate = GameObject::Create("Gate");
    gate->AddComponent<Menu>();
    gate->SetActive(false);
    // The object is inactive, yet the message arrives: a button must be able to open a panel that
    // is closed.
    EventBinding{gate, "OnClickPlay"}.Fire(nullptr);
    EXPECT_EQ(gHeard, std::vector<std::string>{"OnClickPlay"});
    EventBinding{gate, "Unanswered"}.Fire(nullptr);
    // A message nobody answers is logged with the names of the object and the message, so a
    // misspelt binding can be traced.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "EventBinding :: Gate does not answer Unanswered"));
}

TEST_F(Widgets, ButtonMessagesAndAHeldPointerLeavingTheArea) {
    GameObject* word = Widget("chat", nullptr, {0, 0, 0});
    auto* bm = word->AddComponent<UIButtonMessage>();
    bm->target = menu;
    bm->functionName = "SelectGame";
    Tap({320, 200});
    EXPECT_EQ(gHeard, std::vector<std::string>{"SelectGame(chat)"}) << "the widget's own object is the argument";

    gHeard.clear();
    // From here the press itself sends the message. It is checked before the release for that
    // reason.
    bm->trigger = UIButtonTrigger::OnPress;
    std::vector<std::string> seen;
    UIEventListener::Get(word)->onDragOver.Add([&](GameObject*, bool over) { seen.push_back(over ? "over" : "out"); });
    UIEventSystem::InjectPointer({320, 200}, true);
    engine->Step();
    EXPECT_EQ(gHeard, std::vector<std::string>{"SelectGame(chat)"});
    // Two points outside and one inside, with the pointer held down. The second point outside must
    // add nothing, as only a change between out and over is reported.
    for (Vector2 p : {Vector2(600, 200), Vector2(610, 200), Vector2(330, 200)}) {
        UIEventSystem::InjectPointer(p, true);
        engine->Step();
    }
    UIEventSystem::InjectPointer({330, 200}, false);
    engine->Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"out", "over"}));
}

TEST_F(Widgets, AFrenchMarkAfterItsSpaceStaysWithItsWord) {
    // The linked run is the piece that must not begin a line.
    struct Case {
        const char* text;
        const char* cutBefore;  // where the line must not break, in the whole text
    } cases[] = {{"Bienvenue au jardin <link=\"m\">!</link>", "!"},
                 {"Avez-vous un compte <link=\"m\">?</link>", "?"},
                 {"Votre message <link=\"m\">:</link>", ":"},
                 {"Le guide arrive avec le mot « <link=\"m\">papa</link> »", "papa"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichText text = RichText::Parse(c.text, RichTextSyntax::Angle);
        TextStyle style;
        style.pixelSize = 30;
        // Without a maximum width the text stays on one line, which gives its full width.
        float whole = TextLayout::Build(text, style, false).width;
        std::string plain = text.Plain();
        // Everything from the mark or word to the end of the plain text, so for the last case
        // "papa »".
        std::string tail = plain.substr(plain.find(c.cutBefore));
        float tailW = TextLayout::Build(RichText::Parse(tail, RichTextSyntax::None), style, false).width;
        // All the text before the tail fits, but the tail does not. A plain break at the last
        // space would put the tail alone on the second line.
        style.maxWidth = whole - tailW / 2;  // all but the end fits the first line
        TextLayoutResult r = TextLayout::Build(text, style, false);
        EXPECT_EQ(r.lines, 2);
        ASSERT_EQ(r.linkAreas.size(), 1u);
        EXPECT_GT(r.linkAreas[0].rect.y, 0) << "the end went to the second line";
        // Above 0 means that something stands before the link on its line, so the break came
        // before the previous word.
        EXPECT_GT(r.linkAreas[0].rect.x, 0) << "with the word before it, not alone";
        EXPECT_LE(r.width, style.maxWidth + 0.5f);
    }
}

TEST_F(Widgets, LabelsWrapShrinkAndPlaceByPivot) {
    GameObject* g = GameObject::Create("Tip");
    g->transform()->SetParent(root->transform(), false);
    auto* l = g->AddComponent<UILabel>();
    l->fontSize = 30;
    l->overflow = UILabelOverflow::ClampContent;
    l->width = 200;
    l->height = 40;
    l->SetText("le petit chat gris dort");
    EXPECT_GE(l->lineCount(), 2) << "a fixed width wraps at spaces";
    EXPECT_LE(l->printedSize().x, 200.5f);
    l->overflow = UILabelOverflow::ShrinkContent;
    // The overflow was set directly, so the layout is redone by hand before its results are read.
    l->UpdateLayout();
    EXPECT_LT(l->finalFontSize(), 30) << "shrinking makes the text fit the height";
    EXPECT_LE(l->printedSize().y, 40.5f);

    l->overflow = UILabelOverflow::ResizeFreely;
    l->SetText("chat");
    l->pivot = {0, 0};
    // In screen pixels from the bottom left. The object is at the root's centre, which is (320,
    // 200).
    Rect r = l->ScreenRect();
    EXPECT_NEAR(r.x, 320, 0.5f) << "pivot at the bottom-left corner: the text starts at the object";
    EXPECT_NEAR(r.y, 200, 0.5f);
    // The same box in the root's own units, so it starts at 0 and is as wide as the label.
    Bounds b = l->BoundsRelativeTo(root->transform());
    EXPECT_NEAR(b.min().x, 0, 1e-3f);
    EXPECT_NEAR(b.size.x, l->width, 1e-3f);
}

// A label is laid out in layout pixels and drawn at the screen's size, where
// glyphs are not exactly in proportion: a caption that just fits its width
// must keep its lines on a bigger or smaller screen, never wrap once more and
// squeeze two lines into the height of one.
TEST_F(Widgets, ALabelKeepsItsLinesAtEveryScreenScale) {
    GameObject* g = GameObject::Create("Caption");
    g->transform()->SetParent(root->transform(), false);
    auto* l = g->AddComponent<UILabel>();
    l->fontSize = 21;
    for (const char* text : {"Nous écrire", "Mots offerts", "le petit chat gris dort"}) {
        // The caption's own single-line width, then held to it.
        l->overflow = UILabelOverflow::ResizeFreely;
        l->SetText(text);
        // Read while the label still sizes itself freely. Once the width is fixed, the printed
        // size would depend on that width.
        const float tight = l->printedSize().x;
        l->overflow = UILabelOverflow::ResizeHeight;
        // The exact fit is the hard case, where one pixel of rounding would wrap the text again.
        // At 0.6 of it the text has to wrap in any case.
        for (float wrapAt : {tight, tight * 0.6f}) {
            l->width = wrapAt;
            // Counted before any scaling, as the number each of the drawn sizes must keep.
            const int lines = l->lineCount();
            for (float scale : {0.8f, 0.96f, 1.07f, 1.2f, 1.35f, 1.5f, 1.7f, 2.25f}) {
                g->transform()->SetLocalScale({scale, scale, 1});
                DrawFrame();
                EXPECT_EQ(l->drawnLineCount(), lines) << text << " wrapped at " << wrapAt << ", drawn at x" << scale;
            }
        }
    }
}

TEST_F(Widgets, APointerSourceFromTheInputSideDrivesTheWidgets) {
    GameObject* play = Widget("Play", nullptr, {0, 0, 0});
    play->AddComponent<UIButton>()->onClick.push_back(EventBinding{menu, "OnClickPlay"});
    Vector2 at(320, 200);
    bool down = false;
    // The source is asked in each step and takes the place of injected input. It reads at and down
    // by reference, so changing down between steps is a press and then a release.
    UIEventSystem::SetPointerSource([&](Vector2& p, bool& d) { p = at; d = down; return true; });
    down = true;
    engine->Step();
    down = false;
    engine->Step();
    // Taken away before the test ends, because the source refers to local variables and would be
    // called in later tests.
    UIEventSystem::SetPointerSource(nullptr);
    EXPECT_EQ(gHeard, std::vector<std::string>{"OnClickPlay"});
}

// An alignment written by name reads the same in a label as in a text mesh
// (the names once lived beside the mesh only, so a label refused "Right").
TEST_F(Widgets, ALabelReadsItsAlignmentByName) {
    for (auto [name, want] : {std::pair{"Left", TextAlignment::Left}, std::pair{"Centre", TextAlignment::Center},
                              std::pair{"Right", TextAlignment::Right}}) {
        // The name is spliced between two raw strings, so for "Right" the fields read text "papa"
        // and alignment "Right". It goes through the template reader as any file's data would.
        auto t = Template::FromJson(nlohmann::json::parse(std::string(R"({"name": "Caption", "components": [
            {"type": "UILabel", "fields": {"text": "papa", "alignment": ")") + name + R"("}}]})"),
                                    "caption");
        ASSERT_NE(t, nullptr) << name;
        GameObject* caption = Object::Instantiate(*t);
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_EQ(caption->GetComponent<UILabel>()->alignment, want) << name;
    }
}
