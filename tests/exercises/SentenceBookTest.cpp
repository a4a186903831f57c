// The sentence book on the stepped clock: the choice of sentences, the offered
// words, the texts and reading times, a page judging pictures dropped with
// injected pointer events, the hint hand, the page turns and the success
// animations. Pages come from the build's page template; the sentences are
// the fixture scene's (BookFixture) or made here.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "exercises/book/BookPieces.h"
#include "exercises/book/Ex9BookPage.h"
#include "exercises/book/Ex9Controller.h"
#include "exercises/book/SentenceItem.h"
#include "exercises/book/SuccessAnims.h"
#include "exercises/book/TutorialDragHand.h"
#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "services/AppSettings.h"
#include "support/ContentFixture.h"

using namespace vl;

namespace {
// Records the words a touched picture asks its page to say.
class SaidWordsProbe : public Component {
public:
    // Registers PlaySound under its string name, so a message sent by that name to the object the
    // probe sits on lands in `said`. The page test adds the probe to the page's own object and
    // reads `said` afterwards.
    static void Describe(Describer<SaidWordsProbe>& d) { d.message("PlaySound", &SaidWordsProbe::PlaySound); }
    void PlaySound(const std::string& w) { said.push_back(w); }
    std::vector<std::string> said;
};
}  // namespace
VL_COMPONENT(SaidWordsProbe)

class SentenceBook : public ContentEngineTest {
protected:
    // Handed to CurrentKidAccess as a shared pointer, so what the book writes to the current child
    // can be read back here. A new one is built for each test along with the fixture object.
    KidDataPtr kid = std::make_shared<KidData>();
    Ex9Controller* book = nullptr;

    // The order matters: the base class brings up the engine first, then the child, seasons and
    // random seed are put in place before the scene loads. A test that needs another child or
    // history changes it before it calls Book, because the first page is made in the frame Book
    // steps.
    void SetUp() override {
        ContentEngineTest::SetUp();
        kid->firstname = "Léo";
        // One finished sentence is enough to keep the hint hand off. The hint test clears this
        // list before it makes its book.
        kid->state->sentencesPlayedG7 = {"Une autre phrase."};
        CurrentKidAccess::Override(kid);
        AppSettings::OverrideSeasonsForTests(std::nullopt, std::nullopt);
        Random::Seed(11);
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies can count on the
        // fixture scene being there.
        ASSERT_TRUE(engine->LoadScene("BookFixture"));
    }
    // The overrides and the shared word provider are static and outlive the fixture object. They
    // are put back here so that a child, a forced season or a word list from one test does not
    // reach the next.
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        AppSettings::OverrideSeasonsForTests(std::nullopt, std::nullopt);
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }

    // Returns the first object that has both the name and a SentenceItem; an object of the same
    // name without one is passed over. A miss records a non-fatal failure and returns null, so the
    // calling test runs on with that null.
    static SentenceItem* Fixture(const std::string& name) {
        for (GameObject* go : GameObject::AllObjects(true))
            if (go->name() == name)
                if (auto* s = go->GetComponent<SentenceItem>()) return s;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // A book whose first page shows the fixture sentence `first` (the others come after, at random).
    Ex9Controller* Book(const std::string& first, int levelCount = 3) {
        // The fields are filled after the component is added but before the single frame at the
        // end, which is when the controller chooses its sentences and makes page 0. Anything set
        // after that frame comes too late for the first page.
        book = GameObject::Find("Book")->AddComponent<Ex9Controller>();
        book->bookPageTemplate = Resources::Load<Template>("Prefabs/Book/Page");
        const std::vector<std::string> names{"Cat", "MoonAndSun", "DogAndBone", "TwoCats", "Long"};
        for (const auto& n : names) book->sentenceInventoryVeryEasy.emplace_back(Fixture(n));
        book->tempTestALevel = true;
        book->tempTestDificultyLevel = 0;
        // The preview fields ask for one sentence by difficulty and index. With difficulty 0 and
        // `first` = "DogAndBone" the index is 2 in the very easy inventory. A name outside the
        // list would give 5, which is no index of these five sentences.
        book->tempTestId = static_cast<int>(std::find(names.begin(), names.end(), first) - names.begin());
        book->levelCount = levelCount;
        engine->StepFrames(1);
        return book;
    }
    Ex9BookPage* Page(int n) { return book->GetPageAt(n); }
    // Looks at the direct, active children of the row. A rightly placed picture moves from the row
    // to the page, so it is no longer found here afterwards: tests fetch their pointers before
    // dropping. The result is a copy, so a caller may move pictures while going through it.
    static std::vector<GameObject*> Pictures(Ex9BookPage* page, const std::string& word) {
        std::vector<GameObject*> out;
        for (Transform* t : page->picturesParent->children())
            if (t->gameObject()->name() == word && t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
    // Gives the first match in display order, or null when the word has no active picture left in
    // the row.
    static GameObject* PictureOf(Ex9BookPage* page, const std::string& word) {
        auto p = Pictures(page, word);
        return p.empty() ? nullptr : p.front();
    }
    // A picture of the page that is no word to find.
    static GameObject* Filler(Ex9BookPage* page) {
        // A null from IsRightWord means that the sentence does not look for this name. Unlike
        // Pictures, this does not ask whether the picture is active.
        for (Transform* t : page->picturesParent->children())
            if (!page->sentenceItem->IsRightWord(t->gameObject()->name())) return t->gameObject();
        return nullptr;
    }
    // The enabled collider is the tests' measure of whether something can be touched. The object
    // must have a Collider, since the result of the lookup is used directly.
    static bool ColliderOn(GameObject* go) { return go->GetComponent<Collider>()->enabled(); }

    InputSystem& in() { return *engine->GetSystem<InputSystem>(); }
    // The fixture camera sees 200 pixels a unit around the screen's centre.
    static Vector2 Screen(const Vector3& w) { return {640 + 200 * w.x, 400 + 200 * w.y}; }
    // Remembers the screen point for the moves and the release that follow. The world point (0.3,
    // -0.2) becomes pixel (700, 360), as 640 + 60 and 400 - 40; z plays no part. The frame stepped
    // afterwards lets the injected press be handled.
    void Press(const Vector3& w) {
        pointer_ = Screen(w);
        in().InjectMouseButton(0, true, pointer_);
        engine->StepFrames(1);
    }
    void MoveTo(const Vector3& w) {
        // The start is copied before the loop because `pointer_` changes on each pass. The way is
        // cut into ten equal parts with one frame each, so the game sees a drag and not a jump; at
        // i = 10 the factor is 1 and the pointer lands exactly on the target.
        Vector2 from = pointer_, to = Screen(w);
        for (int i = 1; i <= 10; ++i) {
            pointer_ = from + (to - from) * (static_cast<float>(i) / 10);
            in().InjectMouseMove(pointer_);
            engine->StepFrames(1);
        }
    }
    // Lets go at the last remembered point, so the MoveTo before it decides where the picture is
    // dropped.
    void Release() {
        in().InjectMouseButton(0, false, pointer_);
        engine->StepFrames(1);
    }
    // Presses where the picture stands at the time of the call, so the row must have slid into
    // place first. One drag takes twelve frames: one for the press, ten for the way and one for
    // the release. The last of them is the frame in which the drop is judged.
    void Drag(GameObject* picture, const Vector3& to) {
        Press(picture->transform()->position());
        MoveTo(to);
        Release();
    }
    // Onto the middle of the page, away from the buttons.
    void DropOnPage(GameObject* picture) { Drag(picture, {0.3f, -0.2f, 0}); }
    // Down and up get a frame each, so two calls in a row with the same key count as two separate
    // presses.
    void Key(KeyCode k) {
        in().InjectKey(k, true);
        engine->StepFrames(1);
        in().InjectKey(k, false);
        engine->StepFrames(1);
    }
    // Lists the mixer's records in their order, counting from the last ClearPlayed or from the
    // start of the test. A check that a clip was not played therefore needs either cleared records
    // or a clip that had no earlier cause to play.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : engine->GetSystem<AudioSystem>()->mixer().records()) out.push_back(r.clip);
        return out;
    }
    bool WasPlayed(const std::string& clip) {
        auto p = Played();
        return std::find(p.begin(), p.end(), clip) != p.end();
    }
    void ClearPlayed() { engine->GetSystem<AudioSystem>()->mixer().ClearRecords(); }
    // Drops every right picture of a page at once, through the page's own judging.
    void Complete(Ex9BookPage* page) {
        // Goes through the places and gives each one a single picture; the break is what leaves
        // the second picture of a word that occurs twice for the second place. IsRightWord answers
        // with an empty place first, so a null DroppedPicture means there is still room. No frame
        // is stepped, so all the drops fall at the same moment and later waits count from there.
        for (const auto& d : page->sentenceItem->tabWordDestination)
            for (GameObject* p : Pictures(page, d->Word()))
                if (!p->GetComponent<Ex9Picture>()->inDrag && page->sentenceItem->IsRightWord(p->name()) &&
                    !page->sentenceItem->IsRightWord(p->name())->DroppedPicture() && p->transform()->parent() == page->picturesParent.get()) {
                    page->PictureDropped(p);
                    break;
                }
    }

private:
    // Shared by Press, MoveTo and Release. Press sets it, so a gesture has to begin there.
    Vector2 pointer_;
};

// ---------------------------------------------------------------- the choice of sentences

class SentenceChoice : public SentenceBook {
protected:
    // Keeps the made sentences by inventory prefix in the order of creation, so a test can compare
    // a chosen pointer with a known one such as `inventories["VE"][0]`.
    std::map<std::string, std::vector<SentenceItem*>> inventories;
    Ex9Controller* Chooser() {
        // Sets no page template and steps no frame: these tests call SetRandomSentences directly
        // and look at the choice alone, without any page being made.
        book = GameObject::Find("Book")->AddComponent<Ex9Controller>();
        for (const char* inv : {"VE", "E", "M", "H", "X", "P"})
            for (int i = 0; i < 3; ++i) {
                // Makes eighteen sentences named by prefix and index, from VE0 to P2. The name is
                // how a chosen sentence is traced back to its inventory.
                auto* s = GameObject::Create(std::string(inv) + std::to_string(i))->AddComponent<SentenceItem>();
                s->sentence = "Phrase " + s->gameObject()->name();
                inventories[inv].push_back(s);
            }
        auto fill = [this](Ex9Controller::Inventory& to, const char* inv) {
            for (SentenceItem* s : inventories[inv]) to.emplace_back(s);
        };
        fill(book->sentenceInventoryVeryEasy, "VE");
        fill(book->sentenceInventoryEasy, "E");
        fill(book->sentenceInventoryMedium, "M");
        fill(book->sentenceInventoryHard, "H");
        fill(book->sentenceInventoryChristmas, "X");
        fill(book->sentenceInventoryEaster, "P");
        return book;
    }
    static std::string InventoryOf(const SentenceItem* s) {
        // Cuts off the last character, so "VE2" gives "VE". This holds as long as an inventory has
        // at most ten sentences and the index stays a single digit.
        std::string n = s->gameObject()->name();
        return n.substr(0, n.size() - 1);
    }
    void Bought(int bought, int gifts) {
        // Emptied first, so each row of a table starts from its own count instead of adding to the
        // row before.
        kid->state->WordBox().clear();
        for (int i = 0; i < bought + gifts; ++i) {
            auto w = std::make_shared<WordData>("mot" + std::to_string(i), "m");
            // The first `bought` words stay ordinary and the rest become gifts. Bought(14, 11)
            // puts 25 words in the box, mot0 to mot13 bought and mot14 to mot24 given, which is
            // enough to show that the size of the box is not what counts.
            if (i >= bought) w->from = WordData::GIFT;
            kid->state->WordBox().push_back(w);
        }
    }
};

// The rows sit on both sides of the first threshold and on the later ones: 14 bought words leave
// the very easy sentences alone, 15 add the easy ones, 20 the medium and 25 the hard.
TEST_F(SentenceChoice, ThePoolGrowsWithTheWordsBoughtAndGiftsDoNotCount) {
    struct Row {
        int bought, gifts;
        std::set<std::string> inventories;
    };
    Ex9Controller* c = Chooser();
    for (const Row& r : {Row{14, 0, {"VE"}}, Row{14, 11, {"VE"}}, Row{15, 0, {"VE", "E"}}, Row{20, 0, {"VE", "E", "M"}},
                         Row{25, 0, {"VE", "E", "M", "H"}}, Row{40, 3, {"VE", "E", "M", "H"}}}) {
        SCOPED_TRACE(r.bought);
        Bought(r.bought, r.gifts);
        std::set<std::string> seen;
        // Sixty seeds give 180 chosen sentences per row, enough for each open inventory to turn
        // up. The comparison of sets then fails both when an inventory is missing and when one
        // opens too early. Fixed seeds keep the outcome repeatable.
        for (int seed = 0; seed < 60; ++seed) {
            Random::Seed(seed);
            c->SetRandomSentences();
            ASSERT_EQ(c->tabSelectedSentences.size(), 3u);
            std::set<SentenceItem*> distinct(c->tabSelectedSentences.begin(), c->tabSelectedSentences.end());
            EXPECT_EQ(distinct.size(), 3u) << "three pages never repeat a template";
            for (SentenceItem* s : c->tabSelectedSentences) seen.insert(InventoryOf(s));
        }
        EXPECT_EQ(seen, r.inventories);
    }
}

TEST_F(SentenceChoice, ASeasonTakesExactlyOnePageAndEasterWinsOverChristmas) {
    struct Row {
        bool christmas, easter;
        const char* season;
    };
    Ex9Controller* c = Chooser();
    // Thirty bought words open all four ordinary inventories, so the seasonal sentence has to find
    // its page among the full pool.
    Bought(30, 0);
    for (const Row& r : {Row{false, false, ""}, Row{true, false, "X"}, Row{false, true, "P"}, Row{true, true, "P"}}) {
        SCOPED_TRACE(std::string(r.season) + (r.christmas ? " christmas" : "") + (r.easter ? " easter" : ""));
        AppSettings::OverrideSeasonsForTests(r.christmas, r.easter);
        std::set<int> seasonalPages;
        for (int seed = 0; seed < 40; ++seed) {
            Random::Seed(seed);
            c->SetRandomSentences();
            int seasonal = 0;
            for (int i = 0; i < 3; ++i) {
                std::string inv = InventoryOf(c->tabSelectedSentences[i]);
                if (inv == "X" || inv == "P") {
                    // In the row with both seasons on, the expected season is "P", so a single
                    // Christmas sentence fails here.
                    EXPECT_EQ(inv, r.season);
                    ++seasonal;
                    seasonalPages.insert(i);
                }
            }
            // The first character of `season` serves as the condition: an empty text begins with
            // the terminating zero and expects no seasonal page, while "X" or "P" expects exactly
            // one.
            EXPECT_EQ(seasonal, *r.season ? 1 : 0);
        }
        // All three positions must have held the seasonal sentence at some seed, so one that is
        // tied to a fixed page fails.
        if (*r.season) EXPECT_EQ(seasonalPages.size(), 3u) << "the seasonal page is drawn at random";
    }
}

TEST_F(SentenceChoice, ThirtyDrawsWithoutANewSentenceTakeTheFirstOneNotChosen) {
    Ex9Controller* c = Chooser();
    Bought(0, 0);
    // A preview asking for a sentence that does not exist draws nothing thirty times.
    c->tempTestALevel = true;
    c->tempTestDificultyLevel = 0;
    // Each inventory holds three sentences, so index 9 matches none. The first page then falls
    // back on VE0, and the following pages must pass over what is already taken, which the count
    // of three distinct pointers shows.
    c->tempTestId = 9;
    c->SetRandomSentences();
    ASSERT_EQ(c->tabSelectedSentences.size(), 3u);
    EXPECT_EQ(c->tabSelectedSentences[0], inventories["VE"][0]);
    std::set<SentenceItem*> distinct(c->tabSelectedSentences.begin(), c->tabSelectedSentences.end());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST_F(SentenceBook, TooFewSentencesMakeNoPageAndTheBookClosesOnTheGarden) {
    book = GameObject::Find("Book")->AddComponent<Ex9Controller>();
    book->bookPageTemplate = Resources::Load<Template>("Prefabs/Book/Page");
    // Two sentences for a book of three pages. The Book helper is not used here because it fills
    // in five.
    book->sentenceInventoryVeryEasy = {Ref<SentenceItem>(Fixture("Cat")), Ref<SentenceItem>(Fixture("DogAndBone"))};
    engine->StepFrames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Not enough sentences"));
    EXPECT_TRUE(book->tabSelectedSentences.empty());
    EXPECT_EQ(book->nbPageCreated, 0);
    EXPECT_FALSE(GameObject::Find("BookPage"));
    // Turning the page must do nothing on a book without pages. The checks on the book come before
    // the next frames, since the change of scene happens in those.
    book->NextPage();
    EXPECT_EQ(book->nbPageCreated, 0) << "no page from a book that was never made";
    engine->StepFrames(2);
    EXPECT_TRUE(Log::Contains("Engine :: loaded scene SceneMenu"));
}

// ---------------------------------------------------------------- offered words

class OfferedWords : public SentenceBook {
protected:
    // Given to the word provider in SetUp and filled afterwards by each test; both sides hold the
    // same object, so words added later are offered too.
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    void SetUp() override {
        SentenceBook::SetUp();
        WordProvider::UseShared(db);
    }
    void Illustrated(std::initializer_list<const char*> words) {
        for (const char* w : words) {
            // The second argument is the first byte of the word, "v" for "vélo", so the words
            // passed here must begin with an unaccented letter.
            auto d = std::make_shared<WordData>(w, std::string(1, w[0]));
            d->illustrated = true;
            db->words.push_back(d);
        }
    }
    SentenceItem* Sentence(std::initializer_list<const char*> toFind) {
        auto* s = GameObject::Create("Sentence")->AddComponent<SentenceItem>();
        for (const char* w : toFind) {
            // A word to find is a child object of the sentence that bears the word as its name and
            // carries a WordDestination. The item gathers its words from these children.
            GameObject* d = GameObject::Create(w);
            d->transform()->SetParent(s->transform());
            d->AddComponent<WordDestination>();
        }
        return s;
    }
};

TEST_F(OfferedWords, TheWordsToFindThenIllustratedWordsOutsideTheBoxShuffled) {
    Illustrated({"lune", "soleil", "chat", "arbre", "pomme", "poire", "vélo"});
    db->words.push_back(std::make_shared<WordData>("table", "t"));
    // Pushes the same WordData that the database holds. With "chat" in the box and "table" not
    // illustrated, four words are left to fill the three free places beside "lune" and "soleil":
    // arbre, pomme, poire and vélo.
    kid->state->WordBox().push_back(db->words[2]);  // chat is the child's
    SentenceItem* s = Sentence({"lune", "soleil"});
    std::set<std::string> firsts;
    for (int seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        // Called twenty times on the same item, so each call has to build the list afresh; one
        // that added to the old list would fail the size check in the second round.
        s->RandomizeAvailableWords(5);
        const auto& w = s->tabAvailablePictures;
        ASSERT_EQ(w.size(), 5u);
        EXPECT_EQ(std::count(w.begin(), w.end(), "lune"), 1);
        EXPECT_EQ(std::count(w.begin(), w.end(), "soleil"), 1);
        for (const auto& x : w) EXPECT_TRUE(x != "chat" && x != "table") << x;
        EXPECT_EQ(std::set<std::string>(w.begin(), w.end()).size(), 5u);
        firsts.insert(w.front());
    }
    // More than two different words must have come first over the seeds. If the words to find
    // stayed in front, there could be two at most.
    EXPECT_GT(firsts.size(), 2u) << "shuffled";
    EXPECT_EQ(s->GetNbWordsNeeded(), 2);
}

TEST_F(OfferedWords, AWordInsideAListedWordIsRefusedNotTheReverse) {
    Illustrated({"chat"});
    SentenceItem* cathedral = Sentence({"chaton"});
    // Five words are asked for and one comes back: the single candidate is refused, and the list
    // stays short instead of being filled up in some other way.
    cathedral->RandomizeAvailableWords(5);
    EXPECT_EQ(cathedral->tabAvailablePictures, std::vector<std::string>{"chaton"}) << "chat lies inside chaton";

    // Cleared so that "chaton" is the one candidate for the second half, where the listed word
    // lies inside the offered one and both are kept.
    db->words.clear();
    Illustrated({"chaton"});
    SentenceItem* cat = Sentence({"chat"});
    cat->RandomizeAvailableWords(5);
    std::set<std::string> got(cat->tabAvailablePictures.begin(), cat->tabAvailablePictures.end());
    EXPECT_EQ(got, (std::set<std::string>{"chat", "chaton"}));
}

TEST_F(OfferedWords, TheAskEndsWhenNothingNewComesAndTheSelectedWordCountsOnce) {
    // The selected word comes first from every ask; once listed it must not come back for ever.
    Illustrated({"lune", "pomme"});
    // "lune" is both the selected word and the word to find, so it is already listed when the
    // provider puts it forward again.
    WordProvider::Shared()->SetWordSelected(db->words[0]);
    SentenceItem* s = Sentence({"lune"});
    s->RandomizeAvailableWords(5);
    std::set<std::string> got(s->tabAvailablePictures.begin(), s->tabAvailablePictures.end());
    EXPECT_EQ(got, (std::set<std::string>{"lune", "pomme"}));
    // The size is checked beside the set because a set would hide a word listed twice.
    EXPECT_EQ(s->tabAvailablePictures.size(), 2u);

    // Every illustrated word is in the box: the words to find alone.
    for (const auto& w : db->words) kid->state->WordBox().push_back(w);
    // Neither word is in the database, yet both are listed: words to find come from the sentence
    // and not from the provider. "lune" is still the selected word, but it is in the box now and
    // is not added.
    SentenceItem* t = Sentence({"soleil", "chat"});
    t->RandomizeAvailableWords(5);
    EXPECT_EQ(t->tabAvailablePictures.size(), 2u);
}

// ---------------------------------------------------------------- texts and reading times

TEST_F(SentenceBook, ThePlaceholderDecidesWhereTheNameIsSaid) {
    struct Row {
        const char* text;
        bool first, last;
    };
    // One item serves all the rows. Both answers follow the current text, so setting `sentence` is
    // all that is needed between two checks.
    auto* s = GameObject::Create("S")->AddComponent<SentenceItem>();
    // Leading spaces do not stop the placeholder from counting as first. A short word or an
    // exclamation before it gives neither answer, while "Au cirque, Enfant" counts as last
    // although the sentence goes on after the name.
    for (const Row& r : {Row{"Enfant mange une pomme.", true, false}, Row{"  Enfant dort.", true, false},
                         Row{"Et Enfant joue.", false, false}, Row{"Ah ! Enfant rit.", false, false},
                         Row{"Allô Enfant ?", false, false}, Row{"Voici Enfant.", false, true},
                         Row{"Au cirque, Enfant voit un lion.", false, true}, Row{"Le chat dort.", false, false}}) {
        s->sentence = r.text;
        EXPECT_EQ(s->PlayEnfantAudioFirst(), r.first) << r.text;
        EXPECT_EQ(s->PlayEnfantAudioLast(), r.last) << r.text;
    }
}

TEST_F(SentenceBook, TheShownTextDoublesSpacesAndNamesTheChildAndTheNameAddsTwoSeconds) {
    auto* s = GameObject::Create("S")->AddComponent<SentenceItem>();
    s->audioSentence = Resources::Load<AudioClip>("ex7_s01");
    ASSERT_TRUE(s->audioSentence);
    // The length is read from the clip, so the expected times follow the recording. The lower
    // bound that follows rules out an empty clip, with which the sums would prove little.
    float clip = s->audioSentence->length();
    ASSERT_GT(clip, 0.5f);
    s->sentence = "Le chat dort.";
    EXPECT_EQ(s->GetSentence(), "Le  chat  dort.");
    EXPECT_FLOAT_EQ(s->GetAudioLength(), clip);
    s->sentence = "Enfant a un chat.";
    EXPECT_EQ(s->GetSentence(), "Léo  a  un  chat.");
    EXPECT_FLOAT_EQ(s->GetAudioLength(), clip + 2);
    s->sentence = "Voici un enfant sage.";
    EXPECT_EQ(s->GetSentence(), "Voici  un  enfant  sage.") << "only the capital placeholder is a name";
    // Without a child the book still names somebody: the default child name.
    CurrentKidAccess::Override(nullptr);
    s->sentence = "Enfant dort.";
    EXPECT_EQ(s->GetSentence(), AccountManager::Shared().DEFAULT_KID_NAME + "  dort.");
    // With an empty default name the comparison above would still hold, so the name itself is
    // checked too.
    EXPECT_FALSE(AccountManager::Shared().DEFAULT_KID_NAME.empty());
}

// ---------------------------------------------------------------- a page

TEST_F(SentenceBook, APageJudgesEachDroppedPictureAndReadsItselfBeforeTheNextPage) {
    Book("MoonAndSun");
    Ex9BookPage* page = Page(0);
    ASSERT_TRUE(page);
    // Sits on the page's object because that is where a touched picture sends its PlaySound
    // message.
    auto* probe = page->gameObject()->AddComponent<SaidWordsProbe>();
    EXPECT_EQ(page->txtSentence->text, "Léo  voit  la  lune  et  le  soleil.");
    EXPECT_FALSE(page->HintStarted()) << "Léo has read a sentence before";

    // The row waits above the page, then slides in from 1.5 s to 2.5 s.
    Transform* row = page->picturesParent.get();
    // At 1.4 s the row still waits 1.2 above its place; after 1.2 s more, at 2.6 s, it has
    // arrived. The drags below need this, since they press where the pictures stand.
    engine->StepSeconds(1.4);
    EXPECT_NEAR(row->localPosition().y, page->shownPosition.y + 1.2f, 1e-4);
    engine->StepSeconds(1.2);
    EXPECT_NEAR(row->localPosition().y, page->shownPosition.y, 1e-4);

    // A press says the word after 0.1 s.
    GameObject* wrong = Filler(page);
    ASSERT_TRUE(wrong);
    // Taken after the row has settled and relative to it, as the place a refused picture must come
    // back to.
    Vector3 home = wrong->transform()->localPosition();
    Press(wrong->transform()->position());
    EXPECT_TRUE(probe->said.empty());
    engine->StepSeconds(0.1);
    EXPECT_EQ(probe->said, std::vector<std::string>{wrong->name()});
    // Released beside the book: back in 1 s, untouchable meanwhile, without a sound.
    ClearPlayed();
    MoveTo({2.9f, 1.9f, 0});
    Release();
    EXPECT_FALSE(ColliderOn(wrong));
    EXPECT_FALSE(WasPlayed("effect_wrong"));
    // Just over the one second of the way back, so the collider must be on again.
    engine->StepSeconds(1.05);
    EXPECT_TRUE(ColliderOn(wrong));
    EXPECT_NEAR(Vector3::Distance(wrong->transform()->localPosition(), home), 0, 1e-3);
    // Released on the page: the wrong sound, and back again.
    DropOnPage(wrong);
    EXPECT_TRUE(WasPlayed("effect_wrong"));
    EXPECT_FALSE(ColliderOn(wrong));
    engine->StepSeconds(1.05);
    EXPECT_TRUE(ColliderOn(wrong));
    // Neither release counted: the number goes up with right pictures alone.
    EXPECT_EQ(page->nbWordAdded, 0);

    // The first right picture chimes, the last says the praise of page 0.
    GameObject* moon = PictureOf(page, "lune");
    GameObject* sun = PictureOf(page, "soleil");
    ASSERT_TRUE(moon && sun);
    DropOnPage(moon);
    EXPECT_TRUE(WasPlayed("ex7_good"));
    EXPECT_FALSE(WasPlayed("ex7_bravo"));
    EXPECT_EQ(moon->transform()->parent(), page->transform()) << "the picture joins its word";
    DropOnPage(sun);
    EXPECT_TRUE(WasPlayed("ex7_bravo"));
    EXPECT_TRUE(page->LevelCompleted());
    EXPECT_FALSE(ColliderOn(page->gameObject()));
    // The history stores the template text with its placeholder, not the text shown with the
    // child's name in it.
    EXPECT_EQ(kid->state->sentencesPlayedG7,
              (std::vector<std::string>{"Une autre phrase.", "Enfant voit la lune et le soleil."}));
    EXPECT_EQ(kid->FlagUpdate(), KidFlagUpdate::STATE_UPDATE);
    // Two pictures were placed but the child is saved once, when the page is completed.
    EXPECT_EQ(CurrentKidAccess::SaveCount(), 1);
    engine->StepSeconds(1.0);
    EXPECT_NEAR(Vector3::Distance(sun->transform()->localPosition(),
                                  page->sentenceItem->IsRightWord("soleil")->transform()->localPosition() + Vector3(0, 0, -0.01f)),
                0, 1e-3);

    // The hand reads from 2 s after the last picture; the next page comes 0.6 s after the reading.
    GameObject* hand = page->karaokeHand->gameObject();
    // One second has passed since the last picture. This brings it to 1.85 s, before the hand
    // appears, and the next 0.2 s to 2.05 s, just after it.
    engine->StepSeconds(0.85);
    EXPECT_FALSE(hand->activeSelf());
    engine->StepSeconds(0.2);
    EXPECT_TRUE(hand->activeSelf());
    float reading = page->GetSentenceDuration();
    EXPECT_GT(reading, 2.5f) << "the recording and two seconds for the name";
    // With R for the reading time, this stops at about R + 2.45 s after the last picture, short of
    // the turn at R + 2.6 s. The next 0.25 s lead to R + 2.7 s, just past it.
    engine->StepSeconds(reading + 0.4);
    EXPECT_EQ(book->nbPageCreated, 1);
    engine->StepSeconds(0.25);
    EXPECT_EQ(book->nbPageCreated, 2);
    EXPECT_EQ(book->currentPage, 1);
    engine->StepSeconds(0.2);
    EXPECT_FALSE(hand->activeSelf()) << "the hand has left the sentence";
    EXPECT_FALSE(page->picturesParent->gameObject()->activeSelf()) << "a completed page's row is gone for good";
}

TEST_F(SentenceBook, AMissingNameClipWaitsThreeSecondsBeforeTheRecording) {
    // A name without a recording. The sentence begins with the placeholder, so the name is due
    // first and its place is kept by a pause. The 2.5 s waited below pass the 2 s at which the
    // reading begins.
    kid->firstname = "Zorglubette";
    Book("MoonAndSun");
    Complete(Page(0));
    engine->StepSeconds(2.5);
    EXPECT_TRUE(Log::Contains("Play first 3.0"));
}

TEST_F(SentenceBook, TheBookEndsOnTheGardenAndTheArrowsNeverGoPastItsEnds) {
    Book("Cat");
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(book->currentPage, 0) << "nothing before page 0";
    EXPECT_EQ(Page(0)->destAngle, 0.f);

    // The child turns on while page 1 still reads itself: page 1's late turn adds no page past the last.
    Key(KeyCode::RightArrow);
    ASSERT_EQ(book->nbPageCreated, 2);
    Complete(Page(1));
    Key(KeyCode::RightArrow);
    EXPECT_EQ(book->nbPageCreated, 3);
    EXPECT_EQ(book->currentPage, 2);
    Key(KeyCode::RightArrow);
    // Page 1 asks for its own turn 2.6 s after its reading time. Waiting for the reading and 3 s
    // passes that moment, so a late turn that added a page would show in the counts below.
    engine->StepSeconds(Page(1)->GetSentenceDuration() + 3);
    EXPECT_EQ(book->nbPageCreated, 3);
    EXPECT_EQ(book->currentPage, 2);
    EXPECT_EQ(book->lstPages.size(), 3u);

    // Back to page 1 and forward again: the turned page is shown, none is made.
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(book->currentPage, 1);
    // A page folded away keeps its object and gets -180 as its target angle, which is why going
    // forward again makes nothing new.
    EXPECT_EQ(Page(2)->destAngle, -180.f);
    EXPECT_TRUE(Page(1)->btnNextPage->activeSelf());
    EXPECT_TRUE(Page(1)->btnPreviousPage->activeSelf());
    Page(1)->NextPageButtonPressed();
    EXPECT_EQ(book->currentPage, 2);
    EXPECT_FALSE(Page(2)->btnNextPage->activeSelf());
    EXPECT_FALSE(Page(0)->btnPreviousPage->activeSelf());

    Complete(Page(2));
    EXPECT_FALSE(Log::Contains("Engine :: loaded scene SceneMenu"));
    // The last page keeps the same timing as the others: 2 s, the reading and 0.6 s. The wait ends
    // 0.2 s after that, when the book must have left for the garden instead of turning.
    engine->StepSeconds(2 + Page(2)->GetSentenceDuration() + 0.8);
    EXPECT_TRUE(Log::Contains("Engine :: loaded scene SceneMenu"));
}

TEST_F(SentenceBook, TheHintCarriesTheFirstRightPictureTwiceForAChildWhoNeverFinishedASentence) {
    // Must happen before Book, since page 0 decides about the hint as it is made.
    kid->state->sentencesPlayedG7.clear();
    Book("DogAndBone");
    Ex9BookPage* page = Page(0);
    ASSERT_TRUE(page->HintStarted());
    TutorialDragHand* hand = page->tutorialHand.get();
    GameObject* carried = hand->draggedObject.get();
    ASSERT_TRUE(carried);
    // The first right picture in display order.
    for (Transform* t : page->picturesParent->children()) {
        if (page->sentenceItem->IsRightWord(t->gameObject()->name())) {
            EXPECT_EQ(t->gameObject(), carried);
            break;
        }
    }
    Vector3 home = carried->transform()->localPosition();
    EXPECT_FALSE(ColliderOn(carried));
    // The hint locks just the picture it carries; the child can already take any of the others.
    for (Transform* t : page->picturesParent->children())
        if (t->gameObject() != carried) EXPECT_TRUE(ColliderOn(t->gameObject()));
    engine->StepSeconds(1.9);
    EXPECT_EQ(hand->currentAlpha, 0.f);
    engine->StepSeconds(0.6);
    EXPECT_GT(hand->currentAlpha, 0.5f) << "fades in at 2 s";

    // It carries the picture towards the sentence, the picture jumps back, the hand returns empty and
    // carries it again, then fades out where it stands (three moves of 1.2 s from 3 s).
    float lowest = home.y;
    // Runs from 2.5 s to about 6.5 s in steps of 0.05 s and stops just short of 6.6 s, when the
    // third move ends. The lowest height is collected on the way because the picture is back home
    // at the end and would show no trace of the carry.
    for (double t = 2.5; t < 3 + 3 * 1.2 - 0.1; t += 0.05) {
        engine->StepSeconds(0.05);
        lowest = std::min(lowest, carried->transform()->localPosition().y);
        EXPECT_FALSE(ColliderOn(carried)) << t;
    }
    EXPECT_LT(lowest, home.y - 1.5f);
    EXPECT_EQ(hand->compteurShow, 2);
    engine->StepSeconds(0.3);
    EXPECT_TRUE(ColliderOn(carried)) << "the child's turn after the last carry";
    EXPECT_FALSE(hand->inAnimation);
    EXPECT_NEAR(Vector3::Distance(carried->transform()->localPosition(), home), 0, 1e-3);
    engine->StepSeconds(2);
    EXPECT_FALSE(hand->gameObject()->activeSelf()) << "faded out";

    // No hint on page 1.
    Key(KeyCode::RightArrow);
    EXPECT_FALSE(Page(1)->HintStarted());
}

TEST_F(SentenceBook, WithoutAChildTheDefaultNameIsShownTheHintPlaysAndNothingIsSaved) {
    CurrentKidAccess::Override(nullptr);
    Book("MoonAndSun");
    Ex9BookPage* page = Page(0);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the text begins with the default name and the doubled spaces.
    EXPECT_EQ(page->txtSentence->text.rfind(AccountManager::Shared().DEFAULT_KID_NAME + "  voit", 0), 0u);
    EXPECT_TRUE(page->HintStarted());
    Complete(page);
    EXPECT_TRUE(page->LevelCompleted());
    EXPECT_EQ(CurrentKidAccess::SaveCount(), 0);
    // Passes the 2 s at which the reading starts, so the page also has to begin reading itself
    // without a child. Nothing is checked afterwards; the frames just have to run through.
    engine->StepSeconds(3);
}

TEST_F(SentenceBook, AnOlderCompletedPageReadsAgainOnATapThenWaitsForItsReading) {
    Book("Cat");
    Ex9BookPage* page = Page(0);
    auto* tap = page->txtSentence->gameObject()->GetComponent<Ex9SentenceClick>();
    ASSERT_TRUE(tap);
    Complete(page);
    // Called directly on the completed page while it is still the newest one. The refusal depends
    // on its place in the book, not on whether it is finished.
    tap->OnMouseUpAsButton();
    EXPECT_FALSE(tap->isPlaying) << "the newest page does not read on a tap";
    engine->StepSeconds(2 + page->GetSentenceDuration() + 1);
    ASSERT_EQ(book->nbPageCreated, 2);
    // The previous-page button answers a tap while the new page is still settling.
    GameObject* back = Page(1)->btnPreviousPage.get();
    ASSERT_TRUE(back->activeSelf());
    // A real pointer press instead of a call to the handler, so the button must also be reachable
    // where it stands at this moment.
    Press(back->transform()->position());
    Release();
    ASSERT_EQ(book->currentPage, 0);
    engine->StepSeconds(1);
    tap->OnMouseUpAsButton();
    EXPECT_TRUE(tap->isPlaying);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(page->karaokeHand->gameObject()->activeSelf());
    // Together with the 0.5 s before, this is 1.7 s past the reading time, still within the 2 s of
    // waiting. The last 0.4 s lead to 2.1 s and free the tap again.
    engine->StepSeconds(page->GetSentenceDuration() + 1.2);
    EXPECT_TRUE(tap->isPlaying) << "taps wait for the reading and 2 s more";
    engine->StepSeconds(0.4);
    EXPECT_FALSE(tap->isPlaying);
}

TEST_F(SentenceBook, TheSuccessAnimationsMoveSpinFadeAndSparkleOnThePlacedPictures) {
    Book("MoonAndSun");
    Ex9BookPage* page = Page(0);
    GameObject* moon = PictureOf(page, "lune");
    GameObject* sun = PictureOf(page, "soleil");
    GameObject* stars = page->sentenceItem->transform()->Find("Stars")->gameObject();
    EXPECT_FALSE(stars->activeSelf());
    Complete(page);
    // The fade-in is hidden at once.
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_EQ(stars->GetComponent<SpriteRenderer>()->material()->color().a, 0.f);
    engine->StepSeconds(1.25);
    Vector3 from = page->sentenceItem->IsRightWord("lune")->transform()->localPosition();
    float firstX = moon->transform()->localPosition().x;
    EXPECT_NEAR(firstX, from.x, 0.06f) << "the move starts where the word sits, not at the point";
    // The animations start about 1.2 s after completion, so this is a quarter of a second into
    // them. At two turns a second the sun has gone 0.25 x 720 = 180 degrees. Adding 360 before the
    // remainder brings a negative angle such as -180 to the same 180.
    engine->StepSeconds(0.2);
    EXPECT_GT(moon->transform()->localPosition().x, from.x);
    EXPECT_LT(moon->transform()->localPosition().x, 1.5f);
    EXPECT_NEAR(std::fmod(sun->transform()->localEulerAngles().z + 360.f, 360.f), 180.f, 8.f)
        << "two turns in 1 s: half a turn after a quarter of a second";
    // Now 2.45 s after completion, past the one second that the move and the spin last. The moon
    // rests on its end point, and two full turns bring the sun back to 0 degrees.
    engine->StepSeconds(1.0);
    EXPECT_NEAR(moon->transform()->localPosition().x, 1.5f, 1e-3);
    EXPECT_NEAR(moon->transform()->localPosition().y, 0.4f, 1e-3);
    EXPECT_NEAR(std::fmod(sun->transform()->localEulerAngles().z + 360.f, 360.f), 0.f, 0.5f);
    EXPECT_GT(stars->GetComponent<SpriteRenderer>()->material()->color().a, 0.6f);
}

TEST_F(SentenceBook, AttachedSparklesFollowThePictureAsItMoves) {
    Book("DogAndBone");
    Ex9BookPage* page = Page(0);
    GameObject* bone = PictureOf(page, "os");
    Complete(page);
    engine->StepSeconds(1.25);
    auto* sparkles = bone->GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(sparkles) << "the effect hangs on the picture";
    // A world position, because the local one would stay the same while the picture carries the
    // effect along.
    Vector3 born = sparkles->transform()->position();
    engine->StepSeconds(1.2);
    EXPECT_NEAR(bone->transform()->localPosition().x, 1.6f, 1e-3);
    EXPECT_EQ(sparkles->transform()->parent(), bone->transform());
    EXPECT_GT(Vector3::Distance(sparkles->transform()->position(), born), 1.2f) << "carried along";
    EXPECT_LT(Vector3::Distance(sparkles->transform()->position(), bone->transform()->position()), 0.5f);
}

TEST_F(SentenceBook, AWordGivenTwiceTakesOnePictureEachAndAnEmptyWordAnimatesNothing) {
    Book("TwoCats");
    Ex9BookPage* page = Page(0);
    auto cats = Pictures(page, "chat");
    ASSERT_EQ(cats.size(), 2u);
    auto& places = page->sentenceItem->tabWordDestination;
    ASSERT_EQ(places.size(), 2u);
    // The lookup ignores case, and with both places empty it answers with the first one.
    EXPECT_EQ(page->sentenceItem->IsRightWord("CHAT"), places[0].get());
    page->PictureDropped(cats[0]);
    EXPECT_EQ(page->sentenceItem->IsRightWord("chat"), places[1].get()) << "the empty one first";
    EXPECT_FALSE(page->LevelCompleted());
    page->PictureDropped(cats[1]);
    // Each place must hold the picture that was dropped when it was the free one, so the pairs
    // follow the order of the drops.
    EXPECT_EQ(places[0]->DroppedPicture()->gameObject(), cats[0]);
    EXPECT_EQ(places[1]->DroppedPicture()->gameObject(), cats[1]);
    EXPECT_TRUE(page->LevelCompleted());
    engine->StepSeconds(1.7);
    EXPECT_GT(std::fabs(cats[1]->transform()->localEulerAngles().z), 30.f) << "the second word's animation has its picture";

    // An animation whose word holds no picture has nothing to move.
    GameObject* lonely = GameObject::Create("chat");
    lonely->AddComponent<WordDestination>();
    auto* spin = lonely->AddComponent<SuccessAnimRotate>();
    spin->zRotation = 1;
    spin->Animate();
    engine->StepSeconds(1.1);
    EXPECT_EQ(lonely->transform()->localEulerAngles().z, 0.f);
}

TEST_F(SentenceBook, ASentenceShrinksByFiveUntilItFitsAndStopsAtTheFloor) {
    Book("MoonAndSun");
    Ex9BookPage* page = Page(0);
    EXPECT_LE(page->GetTextWidth(page->txtSentence->text), Ex9BookPage::kMaxTextWidth);
    // The size starts at 60 and goes down by five, so the difference must divide by five: 45, for
    // instance, leaves 15. The next check makes sure that this sentence really had to shrink.
    EXPECT_EQ((60 - page->txtSentence->fontSize) % 5, 0);
    EXPECT_LT(page->txtSentence->fontSize, 60);
    EXPECT_EQ(page->txtSentence->text, "Léo  voit  la  lune  et  le  soleil.") << "measuring leaves the text as it was";

    // A text that can never fit stops at the floor instead of reaching the font's own size.
    std::string endless = "Enfant";
    for (int i = 0; i < 40; ++i) endless += " regarde les grands bateaux";
    Fixture("Long")->sentence = endless;
    // Put in before NextPage, because page 1 takes its sentence from this list when it is made.
    book->tabSelectedSentences[1] = Fixture("Long");
    book->NextPage();
    Ex9BookPage* longPage = Page(1);
    ASSERT_TRUE(longPage);
    EXPECT_GE(longPage->txtSentence->fontSize, Ex9BookPage::kMinFontSize);
    // Steps of five that may not go below the floor end less than five above it, so a larger size
    // would mean that the shrinking stopped too early.
    EXPECT_LT(longPage->txtSentence->fontSize, Ex9BookPage::kMinFontSize + 5);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Ex9BookPage :: the sentence is still wider than the page"));
}

TEST_F(SentenceBook, TheEventNamesTheTemplateTextAndANameIsShownAsTypedNeverAsMarkup) {
    // Set before Book so that page 0 already shows it. With rich text off, the tags have to appear
    // as plain characters in the sentence.
    kid->firstname = "<color=#FF0000>Léo</color>";
    Book("MoonAndSun");
    Ex9BookPage* page = Page(0);
    EXPECT_FALSE(page->txtSentence->richText);
    EXPECT_EQ(page->txtSentence->text.rfind("<color=#FF0000>Léo</color>  voit", 0), 0u);
    EXPECT_TRUE(Log::Contains("BookFixture Playing with sentence : enfant voit la lune et le soleil. From Main Menu"));
    EXPECT_FALSE(Log::Contains("Léo</color>  voit  la  lune From"));
    // Goes through the whole log history, so the child's name must be absent from each event line
    // and not just from the one matched above.
    for (const auto& l : Log::History())
        if (l.text.find("Playing with sentence") != std::string::npos) EXPECT_EQ(l.text.find("Léo"), std::string::npos);
}

TEST_F(SentenceBook, APageShortOfWordsHidesThePicturesItCannotFill) {
    auto db = std::make_shared<WordDB>();
    // Replaces the shared words with an empty list before the page is made, which leaves the two
    // words of the sentence as the only ones to show.
    WordProvider::UseShared(db);
    Book("DogAndBone");
    Ex9BookPage* page = Page(0);
    int shown = 0;
    for (const auto& p : page->tabPictures) shown += p->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    // The three pictures without a word are switched off, not removed, so the list keeps its five
    // entries.
    EXPECT_EQ(page->tabPictures.size(), 5u);
}

TEST_F(SentenceBook, TheInstructionsPlayOnTheFirstPageAndATapWhilePlayingDoesNotRestartThem) {
    Book("Cat");
    // Counts over all the records of the test. They are not cleared here, so the expected number
    // is a running total.
    auto intros = [this] { auto p = Played(); return std::count(p.begin(), p.end(), "ex7_intro"); };
    EXPECT_EQ(intros(), 1);
    GameObject* speaker = Page(0)->instructionsTransform->gameObject();
    engine->StepSeconds(1);
    Press(speaker->transform()->position());
    Release();
    EXPECT_EQ(intros(), 1);
    EXPECT_NE(speaker->transform()->localScale().x, 1.f) << "it pulses while they play";
    // About 5.5 s after the start, which is past the end of the instructions, so the next tap may
    // play them again and raises the total to 2.
    engine->StepSeconds(4.5);
    EXPECT_FALSE(Page(0)->isPlayingInstructions);
    Press(speaker->transform()->position());
    Release();
    EXPECT_EQ(intros(), 2);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(intros(), 2) << "only the first page speaks them by itself";
}
