/*
 * Picks one sentence for each page when the scene starts, then builds the pages only as the reader
 * reaches them. Start fills tabSelectedSentences and calls NextPage, which either creates the next
 * page or shows again one that was turned back. UpdatePageChange then moves currentPage. A page's
 * index in lstPages, its page number and the index of its sentence are the same, and nbPageCreated
 * is the index of the next page to build. The sentences must therefore be chosen before the first
 * page turn.
 */
#include "exercises/book/Ex9Controller.h"

#include <algorithm>

#include "exercises/book/Ex9BookPage.h"
#include "exercises/book/SentenceItem.h"
#include "interaction/SceneManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/scene/Template.h"
#include "services/AppSettings.h"

using namespace vl;

// The page list, the counters and the selected sentences are not registered here: Start and
// SetRandomSentences set them.
void Ex9Controller::Describe(Describer<Ex9Controller>& d) {
    d.field("bookPageTemplate", &Ex9Controller::bookPageTemplate);
    d.field("sentenceInventoryVeryEasy", &Ex9Controller::sentenceInventoryVeryEasy);
    d.field("sentenceInventoryEasy", &Ex9Controller::sentenceInventoryEasy);
    d.field("sentenceInventoryMedium", &Ex9Controller::sentenceInventoryMedium);
    d.field("sentenceInventoryHard", &Ex9Controller::sentenceInventoryHard);
    d.field("sentenceInventoryChristmas", &Ex9Controller::sentenceInventoryChristmas);
    d.field("sentenceInventoryEaster", &Ex9Controller::sentenceInventoryEaster);
    d.field("tempTestALevel", &Ex9Controller::tempTestALevel);
    d.field("tempTestId", &Ex9Controller::tempTestId);
    d.field("tempTestDificultyLevel", &Ex9Controller::tempTestDificultyLevel);
    d.field("levelCount", &Ex9Controller::levelCount);
    d.message("NextPage", &Ex9Controller::NextPage);
    d.message("PreviousPage", &Ex9Controller::PreviousPage);
    d.message("EndGame", &Ex9Controller::EndGame);
}
VL_COMPONENT(Ex9Controller)

void Ex9Controller::Start() {
    // A currentPage of -1 means that no page is open yet; NextPage reads it as a request to create
    // page 0, so these resets must come before that call.
    nbPageCreated = 0;
    currentPage = -1;
    lstPages.clear();
    SetRandomSentences();
    // Without sentences there is no book to show: back to the garden rather than an empty scene.
    if (tabSelectedSentences.empty()) {
        EndGame();
        return;
    }
    NextPage();
}

void Ex9Controller::Update() {
    if (Input::GetKeyDown(KeyCode::RightArrow))
        NextPage();
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        PreviousPage();
}

// Gives null for a difficulty outside 0 to 5, which the test choice in SetRandomSentences treats
// as no candidate.
const Ex9Controller::Inventory* Ex9Controller::InventoryOf(int difficulty) const {
    switch (difficulty) {
        case 0: return &sentenceInventoryVeryEasy;
        case 1: return &sentenceInventoryEasy;
        case 2: return &sentenceInventoryMedium;
        case 3: return &sentenceInventoryHard;
        case 4: return &sentenceInventoryChristmas;
        case 5: return &sentenceInventoryEaster;
        default: return nullptr;
    }
}

// Null for an empty inventory; an entry can also be null itself, so the caller tests the result
// before using it.
SentenceItem* Ex9Controller::RandomOf(const Inventory& inventory) {
    if (inventory.empty()) return nullptr;
    return inventory[Random::Int(0, static_cast<int>(inventory.size()) - 1)].get();
}

bool Ex9Controller::ContainsSentence(const std::vector<SentenceItem*>& pTabSentence, const SentenceItem* pSentence) {
    return std::find(pTabSentence.begin(), pTabSentence.end(), pSentence) != pTabSentence.end();
}

// The pool grows with the words the child has bought: with 17 bought it holds the easy and very
// easy sentences, with 25 or more all four levels. Without a kid state the count is 0 and only the
// very easy ones remain. The seasonal inventories never enter the pool.
void Ex9Controller::SetRandomSentences() {
    tabSelectedSentences.clear();
    std::vector<SentenceItem*> pool;
    auto append = [&pool](const Inventory& inventory) {
        for (const auto& s : inventory)
            if (s) pool.push_back(s.get());
    };
    KidState* state = CurrentKidAccess::State();
    int bought = state ? state->GetWordsBoughtCount() : 0;
    if (bought >= 25) append(sentenceInventoryHard);
    if (bought >= 20) append(sentenceInventoryMedium);
    if (bought >= 15) append(sentenceInventoryEasy);
    append(sentenceInventoryVeryEasy);

    // Each page needs its own sentence, so a pool smaller than the book is refused. The list stays
    // empty, which Start takes as the sign to leave the scene.
    if (levelCount <= 0 || static_cast<int>(pool.size()) < levelCount) {
        Log::Error("Not enough sentences");
        return;
    }
    std::vector<SentenceItem*> chosen(levelCount, nullptr);
    // At most one page becomes seasonal. Its index is drawn in any season but matters only when
    // one of the two checks below holds.
    int seasonalPage = Random::Int(0, levelCount - 1);
    for (int i = 0; i < levelCount; ++i) {
        SentenceItem* sentence = nullptr;
        for (int draw = 0; draw < 30 && !sentence; ++draw) {
            SentenceItem* candidate = pool[Random::Int(0, static_cast<int>(pool.size()) - 1)];
            // In test mode the first page gets the same forced candidate at every draw. A wrong
            // difficulty or id makes it null each time, and the page falls back to the pool after
            // the thirty draws.
            if (tempTestALevel && i == 0) {
                const Inventory* forced = InventoryOf(tempTestDificultyLevel);
                candidate = forced && tempTestId >= 0 && tempTestId < static_cast<int>(forced->size())
                                ? (*forced)[tempTestId].get()
                                : nullptr;
            }
            // The null test must come first: slots of chosen not yet filled are null, so a null
            // candidate would be found there as if already taken.
            if (candidate && !ContainsSentence(chosen, candidate)) sentence = candidate;
        }
        // Thirty unlucky draws: the first sentence of the pool not taken yet (the pool is large enough).
        for (size_t k = 0; !sentence && k < pool.size(); ++k)
            if (!ContainsSentence(chosen, pool[k])) sentence = pool[k];
        // The seasonal sentence replaces the one just drawn, and an empty seasonal inventory
        // leaves that one in place. Easter is checked second and would win if both seasons
        // applied.
        if (i == seasonalPage && AppSettings::IsChristmas())
            if (SentenceItem* s = RandomOf(sentenceInventoryChristmas)) sentence = s;
        if (i == seasonalPage && AppSettings::IsEaster())
            if (SentenceItem* s = RandomOf(sentenceInventoryEaster)) sentence = s;
        chosen[i] = sentence;
    }
    // Stored only once every slot has been handled, so the list is either empty or exactly
    // levelCount long. NextPage relies on that.
    tabSelectedSentences = std::move(chosen);
}

// Null outside the created pages, which lets callers pass -1 before the first page without a check
// of their own.
Ex9BookPage* Ex9Controller::GetPageAt(int pIndex) const {
    if (pIndex < 0 || pIndex >= static_cast<int>(lstPages.size())) return nullptr;
    return lstPages[pIndex].get();
}

// With two pages created and page 0 open, this shows page 1 again; with page 1 open, it creates
// page 2. If creation fails, currentPage stays where it was.
void Ex9Controller::NextPage() {
    if (static_cast<int>(tabSelectedSentences.size()) != levelCount) return;
    if (currentPage == -1 || currentPage == nbPageCreated - 1) {
        // The last page of a full book has no page after it (the arrow key, or a late page end).
        if (nbPageCreated >= levelCount) return;
        Ex9BookPage* page = CreateBookPage();
        if (!page) return;
        page->ShowPage();
    } else if (Ex9BookPage* page = GetPageAt(currentPage + 1)) {
        page->ShowPage();
    }
    UpdatePageChange(currentPage + 1);
}

void Ex9Controller::PreviousPage() {
    // Page 0 has nothing before it, and -1 means no page is open.
    if (currentPage <= 0) return;
    // Only the current page is hidden. The one before it needs no ShowPage, because turning
    // forward took away its pictures and not the page.
    if (Ex9BookPage* page = GetPageAt(currentPage)) page->HidePage();
    UpdatePageChange(currentPage - 1);
}

// currentPage must change last, since the first line still needs it to find the page being left. A
// page created just now is already counted in nbPageCreated when the buttons are updated.
void Ex9Controller::UpdatePageChange(int pNewPage) {
    if (Ex9BookPage* page = GetPageAt(currentPage)) page->HidePictures();
    if (Ex9BookPage* page = GetPageAt(pNewPage)) page->UpdateNextPreviousPageButtons(nbPageCreated, true);
    currentPage = pNewPage;
}

Ex9BookPage* Ex9Controller::CreateBookPage() {
    if (!bookPageTemplate || nbPageCreated >= static_cast<int>(tabSelectedSentences.size())) return nullptr;
    GameObject* go = Object::Instantiate(*bookPageTemplate);
    go->SetName("BookPage");
    go->transform()->SetPosition(Vector3(0, 0, 0));
    auto* page = go->GetComponent<Ex9BookPage>();
    if (!page) {
        Log::Error("Ex9Controller :: CreateBookPage :: the page template has no Ex9BookPage");
        Object::Destroy(go);
        return nullptr;
    }
    // Initialize gives the page its sentence and number before NextPage calls ShowPage on it. The
    // count goes up only afterwards, so the first page gets number 0 and sentence 0.
    page->Initialize(tabSelectedSentences[nbPageCreated], nbPageCreated, this);
    lstPages.emplace_back(page);
    ++nbPageCreated;
    return page;
}

// Start also comes here when no sentences were chosen, so this must work without any page.
void Ex9Controller::EndGame() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }
