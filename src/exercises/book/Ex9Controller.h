#pragma once
// The sentence book: chooses the sentences of the whole book when the scene
// starts, creates the pages one at a time from the page template, turns them
// forward and back (also with the arrow keys) and returns to the garden
// after the last page.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vl {
class Template;
}
class Ex9BookPage;
class SentenceItem;

class Ex9Controller : public vl::Component {
public:
    static void Describe(vl::Describer<Ex9Controller>& d);
    using Inventory = std::vector<vl::Ref<SentenceItem>>;

    std::shared_ptr<vl::Template> bookPageTemplate;
    Inventory sentenceInventoryVeryEasy;
    Inventory sentenceInventoryEasy;
    Inventory sentenceInventoryMedium;
    Inventory sentenceInventoryHard;
    Inventory sentenceInventoryChristmas;
    Inventory sentenceInventoryEaster;
    bool tempTestALevel = false;
    int tempTestId = 0;
    int tempTestDificultyLevel = 0;
    int levelCount = 3;
    int nbPageCreated = 0;
    std::vector<vl::Ref<Ex9BookPage>> lstPages;
    int currentPage = -1;
    // Empty when no book could be made.
    std::vector<SentenceItem*> tabSelectedSentences;

    void Start() override;
    void Update() override;

    void SetRandomSentences();
    void NextPage();
    void PreviousPage();
    Ex9BookPage* CreateBookPage();
    Ex9BookPage* GetPageAt(int pIndex) const;
    void UpdatePageChange(int pNewPage);
    static bool ContainsSentence(const std::vector<SentenceItem*>& pTabSentence, const SentenceItem* pSentence);
    void EndGame();
    int getLevelCount() const { return levelCount; }
    int NbPagesCreated() const { return nbPageCreated; }

private:
    const Inventory* InventoryOf(int difficulty) const;
    static SentenceItem* RandomOf(const Inventory& inventory);
};
