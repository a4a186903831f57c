#pragma once
// Small word databases and a current child for the word rule tests.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>

#include "learner/CurrentKidAccess.h"
#include "learner/KidData.h"
#include "learner/WordProvider.h"
#include "learner/WordRandom.h"
#include "platform/core/Log.h"

namespace wordfixture {

using Texts = std::vector<std::string>;

// A database-style word: every list present (empty unless set).
inline WordDataPtr Word(const std::string& text, const std::string& start, std::function<void(WordData&)> set = {}) {
    auto w = std::make_shared<WordData>(text, start);
    w->vowels = Texts{};
    w->bannedVowels = Texts{};
    w->syllabs = Texts{};
    w->audioSyllabs = Texts{};
    w->sounds = Texts{};
    w->bannedSounds = Texts{};
    if (set) set(*w);
    return w;
}

inline Texts TextsOf(const WordDataList& list) {
    Texts out;
    for (const auto& w : list) out.push_back(w ? w->Text() : "<null>");
    return out;
}

class WordRulesTest : public ::testing::Test {
protected:
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    WordProvider* words = nullptr;

    void SetUp() override {
        WordRandom::Seed(7);
        kid->firstname = "Léa";
        CurrentKidAccess::Override(kid);
        words = WordProvider::UseShared(db);
    }
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
    }

    WordDataPtr AddDb(WordDataPtr w) {
        db->words.push_back(w);
        return w;
    }
    // Puts the record itself in the box (a box-only record, as after a load).
    WordDataPtr AddBox(WordDataPtr w) {
        kid->state->WordBox().push_back(w);
        return w;
    }
    WordDataList& Box() { return kid->state->WordBox(); }
    void Complete(const std::string& id, int times = 1) {
        for (int i = 0; i < times; ++i) kid->state->CompleteExercise(id, nullptr);
    }
};

}  // namespace wordfixture
