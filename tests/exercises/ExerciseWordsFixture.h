#pragma once
// An exercise test's child and words: "Léa" with four words valid for
// exercise 1 in her box, over a word database of the same four, and the
// trackers and metric hook as in a new process.
#include <memory>
#include <string>

#include "interaction/ScenarioProvider.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "learner/WordProvider.h"
#include "server/ScriptEventTracker.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"

class ExerciseWordsTest : public ContentEngineTest {
protected:
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    WordProvider* words = nullptr;

    void SetUp() override {
        ContentEngineTest::SetUp();
        ScriptEventTracker::ClearForTests();
        TovrinAnalytics::ResetForTests();
        ScenarioProvider::ResetForTests();
        kid->firstname = "Léa";
        CurrentKidAccess::Override(kid);
        for (const char* w : {"chat", "lune", "vélo", "sac"}) {
            auto word = wordfixture::Word(w, std::string(1, w[0]), [](WordData& d) { d.validForEx1 = true; });
            db->words.push_back(word);
            kid->state->WordBox().push_back(std::make_shared<WordData>(*word));
        }
        words = WordProvider::UseShared(db);
    }
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
};
