// The word bank book on the stepped clock: its double pages, the letter
// wheel's filter and its ends, the left page, the coin markers, selecting a
// word, and the prompt chosen by the number of bought words.
#include <gtest/gtest.h>

#include <algorithm>

#include "exercises/ExerciseWordsFixture.h"
#include "interaction/ScriptHandleWordData.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIGrid.h"
#include "wordbank/LeftPageExampleWord.h"
#include "wordbank/ScriptWordBankManager.h"
#include "wordbank/WordBoxSendMessage.h"
#include "interaction/ScriptAnimCharacter.h"
#include "learner/WordText.h"
#include "platform/audio/AudioSource.h"
#include <array>

using vl::GameObject;

namespace {
// Each test fills the child's box first and loads the scene after, because the book sorts the box
// and builds its labels from it at load. Changing the box later calls for another Load and a fresh
// manager pointer, as the paging test does for its three boxes.
class WordBank : public ExerciseWordsTest {
protected:
    // The child's box: these words, with their initial as `start` unless told otherwise.
    void Box(const std::vector<std::string>& texts) {
        // The initial is taken as a whole character: é is more than one byte in UTF-8, so t[0]
        // would cut it in half.
        kid->state->WordBox().clear();
        for (const auto& t : texts) kid->state->WordBox().push_back(wordfixture::Word(t, WordText::CharacterAt(t, 0)));
    }
    // Makes n distinct words that are already in alphabetical order, so a word's creation index is
    // also its place in the book. The two last letters count in base 26: index 0 gives "motaa",
    // index 14 gives "motao", index 26 gives "motba".
    void Box(int n) {
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i) texts.push_back("mot" + std::string(1, static_cast<char>('a' + i / 26)) +
                                                    std::string(1, static_cast<char>('a' + i % 26)));
        Box(texts);
    }
    ScriptWordBankManager* Load() {
        // EXPECT is used here because ASSERT needs a function returning void. The two frames let
        // the scene's components start before a test reads the book.
        EXPECT_TRUE(engine->LoadScene("SceneWordBank"));
        engine->StepFrames(2);
        return GameObject::Find("WordBank")->GetComponent<ScriptWordBankManager>();
    }
    // The wheel let go at letter `index` (its snapping position), as a drag's end does.
    static void Wheel(ScriptWordBankManager* book, int index) {
        // One letter is 100 units of y, and index 0 is the star, so index 2 puts the wheel at 200,
        // on b. The position is set without any drag or spring, and CheckLetter then applies the
        // filter at once. An index outside 0 to 26 stands for an overscroll.
        vl::Transform* t = book->letterWheel->transform();
        t->SetLocalPosition({t->localPosition().x, 100.f * static_cast<float>(index), 0});
        book->CheckLetter();
    }
    // Reads the words bound to the labels, in label order, so a comparison checks both the content
    // and the order of the page.
    static std::vector<std::string> Shown(ScriptWordBankManager* book) {
        std::vector<std::string> out;
        for (GameObject* l : book->ShownLabels()) out.push_back(l->GetComponent<ScriptHandleWordData>()->wordData->Text());
        return out;
    }
    static std::string Text(const char* path) { return GameObject::Find(path)->GetComponent<vl::TextMesh>()->text; }
};
}  // namespace

// Covers the page limits with 15, 14 and 0 words. Fourteen words fill one double page exactly and
// must not offer an empty second one.
TEST_F(WordBank, FourteenWordsADoublePageTheFifteenthTurnsThePage) {
    Box(15);
    ScriptWordBankManager* book = Load();
    EXPECT_EQ(book->ShownLabels().size(), 14u);
    EXPECT_TRUE(book->nextPageButton->activeSelf());
    EXPECT_FALSE(book->previousPageButton->activeSelf());
    EXPECT_EQ(book->pageDisplay->text, "1");
    EXPECT_EQ(book->pageDisplayPlusOne->text, "2");
    book->ShowNextPage();
    // Index 14 is the fifteenth word, and 'a' + 14 is 'o', hence "motao" alone on the second
    // double page.
    EXPECT_EQ(Shown(book), std::vector<std::string>{"motao"});
    EXPECT_FALSE(book->nextPageButton->activeSelf());
    EXPECT_TRUE(book->previousPageButton->activeSelf());
    // A double page takes two numbers: page index p shows 2p + 1 and 2p + 2, so index 1 shows 3
    // and 4.
    EXPECT_EQ(book->pageDisplay->text, "3");
    EXPECT_EQ(book->pageDisplayPlusOne->text, "4");
    EXPECT_TRUE(GameObject::Find("Book")->GetComponent<vl::Animation>()->isPlaying()) << "the entrance plays";

    Box(14);
    book = Load();
    EXPECT_EQ(book->ShownLabels().size(), 14u);
    EXPECT_FALSE(book->nextPageButton->activeSelf());

    Box(0);
    book = Load();
    EXPECT_TRUE(book->ShownLabels().empty());
    EXPECT_FALSE(book->nextPageButton->activeSelf());
    EXPECT_FALSE(book->previousPageButton->activeSelf());
    EXPECT_FALSE(GameObject::Find("Book")->GetComponent<vl::Animation>()->isPlaying()) << "no entrance for an empty book";
}

TEST_F(WordBank, TheBoxIsSortedInFrenchOrderAndTheWheelFiltersByInitialWithoutAccents) {
    Box({"zèbre", "fusée", "étoile", "eau", "chat"});
    // This word is built directly with nullopt instead of going through the fixture with an
    // initial, yet it must still be listed under e.
    kid->state->WordBox().push_back(std::make_shared<WordData>("école", std::nullopt));
    // Index 4 is "chat" only in the order of insertion. The change has to come before Load, which
    // sorts the box and moves "chat" to index 1.
    kid->state->WordBox()[4]->start = std::string("ch");
    kid->state->WordBox().push_back(std::make_shared<WordData>("", std::nullopt));
    ScriptWordBankManager* book = Load();
    std::vector<std::string> order;
    for (const auto& w : kid->state->WordBox()) order.push_back(w->Text());
    // Comparing raw UTF-8 bytes would put "école" and "étoile" after "zèbre". Here the accent does
    // not count against the other letters: a, c, t as second letters give eau, école, étoile.
    EXPECT_EQ(order, (std::vector<std::string>{"", "chat", "eau", "école", "étoile", "fusée", "zèbre"}))
        << "the box itself stays sorted, é between e and f";
    EXPECT_EQ(Shown(book).size(), 7u) << "the star lists every word, the empty one too";

    struct Case {
        int letter;
        std::vector<std::string> words;
    };
    // The letters follow the star at index 0, so 3 is c, 5 is e, 6 is f and 26 is z. Letter c
    // expects an empty page although "chat" begins with it, because its start is "ch". The next
    // case checks that the book fills again after an empty filter.
    for (const Case& c : {Case{5, {"eau", "école", "étoile"}}, Case{3, {}}, Case{6, {"fusée"}}, Case{26, {"zèbre"}}}) {
        Wheel(book, c.letter);
        EXPECT_EQ(book->filterLetter, std::string(1, ScriptWordBankManager::kFilterLetters[c.letter]));
        EXPECT_EQ(Shown(book), c.words) << book->filterLetter << ": \"ch\" is listed under the star only";
    }
    // Only the accents and the cedilla go; the capital and the space stay.
    EXPECT_EQ(ScriptWordBankManager::RemoveDiacritics("Élève ça"), "Eleve ca");
}

TEST_F(WordBank, TheWheelsEndsGiveItsFirstAndLastLettersWhateverTheOverscroll) {
    struct Case {
        float y, begin, end;
        int index;
    };
    // The range 0 to 2600 holds 26 steps of 100 between 27 entries. 149 is 1.49 steps and gives 1.
    // Exact halves go to the even index: 50 is 0.5 and gives 0, 150 is 1.5 and gives 2. Positions
    // outside the range are clamped to 0 or 26, and a range of zero length must give 0, since it
    // has no step to divide by.
    for (const Case& c : {Case{0, 0, 2600, 0}, Case{200, 0, 2600, 2}, Case{149, 0, 2600, 1}, Case{-350, 0, 2600, 0},
                          Case{9000, 0, 2600, 26}, Case{50, 0, 2600, 0}, Case{150, 0, 2600, 2}, Case{500, 0, 0, 0}})
        EXPECT_EQ(ScriptWordBankManager::LetterIndex(c.y, c.begin, c.end), c.index) << c.y << " over " << c.end;

    Box({"bateau", "ballon"});
    ScriptWordBankManager* book = Load();
    EXPECT_FLOAT_EQ(book->targetPosEnd.y, 2600.f) << "the negated place of z";
    auto* page = book->leftPageExampleWord.get();
    EXPECT_TRUE(page->coverImage->activeSelf()) << "every word: the cover";
    // The left page has its own example for each letter: it shows "bateau" although "ballon" comes
    // first in the sorted box, and below it shows "igloo", which is not in the box at all.
    Wheel(book, 2);
    EXPECT_FALSE(page->coverImage->activeSelf());
    EXPECT_EQ(page->txtLetters->text, "B b");
    EXPECT_EQ(page->txtWord->text, "bateau");
    EXPECT_TRUE(page->imgWord->gameObject()->activeSelf());
    Wheel(book, 9);
    EXPECT_EQ(page->txtWord->text, "igloo");
    EXPECT_FALSE(page->imgWord->gameObject()->activeSelf()) << "igloo has no picture";
    // Index -4 puts the wheel at y -400, before its first entry, which clamps to the star and
    // brings back the cover and both words.
    Wheel(book, -4);
    EXPECT_EQ(book->filterLetter, "*");
    EXPECT_TRUE(page->coverImage->activeSelf());
    EXPECT_EQ(Shown(book).size(), 2u);
}

TEST_F(WordBank, TheWheelLetGoSpringsToItsNearestLetterBeforeTheFilterReadsIt) {
    Box({"bateau", "chat"});
    ScriptWordBankManager* book = Load();
    vl::UIScrollView* wheel = book->letterWheel.get();
    wheel->Press(true);
    // The two drags add up to 130 + 90 = 220, and the nearest multiple of 100 is 200, index 2.
    wheel->Drag({0, 130});
    wheel->Drag({0, 90});
    wheel->Press(false);
    // No frame is stepped between the release and this check, so the filter must already know the
    // letter the wheel is heading for and cannot wait for the spring to settle.
    EXPECT_EQ(book->filterLetter, "b") << "220 pixels: the second letter after the star";
    EXPECT_EQ(Shown(book), std::vector<std::string>{"bateau"});
    engine->StepSeconds(1);
    EXPECT_NEAR(wheel->transform()->localPosition().y, 200.f, 0.5f);

    // A tap takes the same path as a release: the filter changes at once, while the wheel needs
    // time to reach 300, the place of index 3.
    book->OnLetterTap(vl::Value(book->letterContainer->transform()->Find("c")->gameObject()));
    EXPECT_EQ(book->filterLetter, "c") << "a tapped letter turns the wheel to itself";
    EXPECT_EQ(Shown(book), std::vector<std::string>{"chat"});
    engine->StepSeconds(1);
    EXPECT_NEAR(wheel->transform()->localPosition().y, 300.f, 0.5f);
}

// Uses 45 words: 27 under b, 9 under c and 9 under d. That gives four double pages under the star,
// two under b and one each under c and d, so the labels in use keep growing and shrinking between
// steps.
TEST_F(WordBank, RandomPagesAndLettersShowEachWordOnceInOrderWithPooledLabels) {
    std::vector<std::string> texts;
    for (const char* p : {"ba", "be", "bi", "ca", "da"})
        for (int i = 0; i < 9; ++i) texts.push_back(std::string(p) + std::string(1, static_cast<char>('a' + i)));
    Box(texts);
    ScriptWordBankManager* book = Load();
    // The fixed seed makes a failing step number repeatable.
    vl::Random::Seed(2026);
    for (int step = 0; step < 300; ++step) {
        // About half of the steps change the letter and the others only turn pages within the
        // current filter. Random::Int includes both bounds, so 0 to 3 covers the four entries.
        if (vl::Random::Int(0, 1)) Wheel(book, std::array<int, 4>{0, 2, 3, 4}[static_cast<size_t>(vl::Random::Int(0, 3))]);
        // Division rounded up: 45 words give 58 / 14 = 4 pages, 27 give 40 / 14 = 2, and 14 would
        // give 27 / 14 = 1.
        int pages = (static_cast<int>(book->wordBankFiltered.size()) + 13) / 14;
        book->ShowWordPage(vl::Random::Int(0, std::max(0, pages - 1)));
        // The page's slice of the filtered words, in order, each on one label.
        std::vector<std::string> expected;
        for (size_t i = static_cast<size_t>(book->pageNumber) * 14;
             i < book->wordBankFiltered.size() && expected.size() < 14; ++i)
            expected.push_back(book->wordBankFiltered[i]->Text());
        ASSERT_EQ(Shown(book), expected) << "step " << step;
    }
    // After 300 page changes the container may hold no more children than one full double page
    // needs; creating labels anew without reusing them would exceed this.
    EXPECT_LE(book->wordContainer->transform()->childCount(), 14) << "labels are pooled";
}

TEST_F(WordBank, ATappedWordIsSelectedFromTheBoxAndItsMarkersComeBackWhenTheTimeLineCloses) {
    Box({"chat", "lune"});
    // Both words are playable in exercise 1, so the only difference between their markers is that
    // "lune" has finished it.
    for (auto& w : kid->state->WordBox()) w->validForEx1 = true;
    kid->state->WordBox()[1]->FinishExercise("1", true);
    ScriptWordBankManager* book = Load();
    // Looks the marker up anew at each call, by its place among the shown labels. The two words
    // are given in sorted order, so label i and box entry i are the same word.
    auto marker = [&](int i) { return book->ShownLabels()[static_cast<size_t>(i)]->transform()->Find("PieceContainer")->gameObject(); };
    EXPECT_TRUE(marker(0)->activeSelf());
    EXPECT_FALSE(marker(1)->activeSelf()) << "lune is finished";
    GameObject* veil = GameObject::Find("Veil");
    EXPECT_FALSE(veil->GetComponent<vl::Collider>()->enabled());

    book->UseWord(vl::Value(book->ShownLabels()[0]));
    // Compares pointers: a copy with the same text would fail, and changes made to the selected
    // word would then not reach the box.
    EXPECT_EQ(words->wordSelected(), kid->state->WordBox()[0]) << "the box entry itself";
    EXPECT_TRUE(book->WordTimeLine->activeSelf());
    EXPECT_FALSE(marker(0)->activeSelf());
    EXPECT_FALSE(marker(1)->activeSelf());
    EXPECT_TRUE(veil->GetComponent<vl::Collider>()->enabled());
    EXPECT_FALSE(GameObject::Find("Wheel")) << "the overlay wheel steps aside";

    // Closing must work the markers out again from the words. Switching them all back on would
    // also show the one on "lune", which is finished.
    book->CancelSelectWord();
    EXPECT_EQ(words->wordSelected(), nullptr);
    EXPECT_FALSE(book->WordTimeLine->activeSelf());
    EXPECT_TRUE(marker(0)->activeSelf());
    EXPECT_FALSE(marker(1)->activeSelf());
    EXPECT_TRUE(GameObject::Find("Wheel"));
}

TEST_F(WordBank, TheLeftPageReadsTheLetterThenCommeThenItsWordEachAfterThePrevious) {
    Box({"bateau"});
    ScriptWordBankManager* book = Load();
    Wheel(book, 2);
    // Clears what loading and turning the wheel have already played, so that the records start
    // with the touch.
    vl::AudioSystem::Mixer()->ClearRecords();
    book->leftPageExampleWord->OnTouch();
    engine->StepSeconds(6);
    std::vector<vl::PlayRecord> played;
    // The book's own prompt for a single word can play within these six seconds and is not part of
    // the sequence, so it is left out before counting.
    for (const auto& r : vl::AudioSystem::Mixer()->records())
        if (r.clip != "wordbank_prompt_one") played.push_back(r);
    ASSERT_EQ(played.size(), 3u);
    // Clips are named by the last segment of their key: "Abecedaire/B" is "B".
    EXPECT_EQ(played[0].clip, "B");
    EXPECT_EQ(played[1].clip, "comme");
    EXPECT_EQ(played[2].clip, "bateau");
    // A clip may not start before the previous one has ended; the millisecond only absorbs
    // rounding in the times.
    EXPECT_GE(played[1].start + 1e-3, played[0].end);
    EXPECT_GE(played[2].start + 1e-3, played[1].end);
}

TEST_F(WordBank, ThePromptFollowsTheBoughtWordsAndFallsBackOnItsDefault) {
    Box(2);
    auto* go = GameObject::Create("Prompt");
    auto* speaker = GameObject::Create("Speaker");
    auto* prompt = go->AddComponent<WordBoxSendMessage>();
    // Speak picks a clip by the number of words and sends it with this message to the target. The
    // character on the speaker receives it and puts it in its audio source, where the test reads
    // it.
    prompt->target = speaker;
    prompt->message = "StartAnimationTalk";
    auto clip = [](const char* key) { return ContentManager::Shared().Load<vl::AudioClip>(key); };
    prompt->defaultParam = clip("wordbank_prompt_many");
    // Each entry pairs an exact word count with its clip. They are not thresholds: 2 lies between
    // 1 and 3 and still gets the default.
    prompt->predicates = {{1, clip("wordbank_prompt_one")}, {3, clip("wordbank_prompt_three")}};
    auto* talk = speaker->AddComponent<ScriptAnimCharacter>();
    (void)talk;
    prompt->Speak();
    EXPECT_EQ(speaker->GetComponent<vl::AudioSource>()->clip, prompt->defaultParam) << "2 matches neither 1 nor 3";
    // The box changes between two calls on the same component, so Speak must count the words at
    // each call and not keep the first count.
    Box(3);
    prompt->Speak();
    EXPECT_EQ(speaker->GetComponent<vl::AudioSource>()->clip, prompt->predicates[1].validParam);
}
