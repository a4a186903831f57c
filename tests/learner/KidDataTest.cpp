/*
 * Checks the child record from its flags to its display texts. Two flags work as a pair: a change
 * to the update flag is accepted or refused by precedence, and an accepted one resets the send
 * flag. The XML tests show that a load must restore both as stored instead of passing through that
 * reset. Only the rename test needs the account and a data folder, because a rename compares names
 * across children and saves.
 */
#include <gtest/gtest.h>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "services/FileManager.h"
#include "services/ScopedDataFolder.h"

using F = KidFlagUpdate;
using S = KidFlagSend;

TEST(KidData, FlagUpdatePrecedence) {
    // A pending creation outranks both kinds of update, and an update with avatar outranks a plain
    // one, while deletion and STATE_NONE get past a pending creation. Without this order a plain
    // update could hide that the child has yet to be created.
    struct Case {
        F current, asked;
        bool accepted;
    } cases[] = {
        {F::STATE_CREATE, F::STATE_UPDATE, false},
        {F::STATE_CREATE, F::STATE_UPDATE_WITH_AVATAR, false},
        {F::STATE_CREATE, F::STATE_DELETE, true},
        {F::STATE_CREATE, F::STATE_NONE, true},
        {F::STATE_UPDATE_WITH_AVATAR, F::STATE_UPDATE, false},
        {F::STATE_UPDATE_WITH_AVATAR, F::STATE_NONE, true},
        {F::STATE_UPDATE, F::STATE_UPDATE_WITH_AVATAR, true},
        {F::STATE_NONE, F::STATE_UPDATE, true},
        {F::STATE_DELETE, F::STATE_CREATE, true},
    };
    for (const auto& c : cases) {
        KidData kid;
        kid.SetFlagUpdate(c.current);
        // Set after the first SetFlagUpdate, which would otherwise reset it to STATE_NONE and
        // leave nothing for the test to see.
        kid.flagSend = S::STATE_SEND;
        EXPECT_EQ(kid.SetFlagUpdate(c.asked), c.accepted) << int(c.current) << "->" << int(c.asked);
        EXPECT_EQ(kid.FlagUpdate(), c.accepted ? c.asked : c.current);
        EXPECT_EQ(kid.flagSend, c.accepted ? S::STATE_NONE : S::STATE_SEND) << "only an accepted change is unsent";
    }
}

TEST(KidData, LoadingKeepsBothStoredFlags) {
    for (auto [update, send] : {std::pair{F::STATE_UPDATE, S::STATE_SEND}, std::pair{F::STATE_CREATE, S::STATE_RECEIVE},
                                std::pair{F::STATE_DELETE, S::STATE_SEND}}) {
        KidData kid;
        kid.firstname = "Léa";
        kid.SetFlagUpdate(update);
        kid.flagSend = send;
        auto text = FileManager::SerializeDataToString(kid);
        ASSERT_TRUE(text);
        auto back = FileManager::DeserializeDataFromString<KidData>(*text);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->FlagUpdate(), update);
        EXPECT_EQ(back->flagSend, send) << "an acknowledged change is not sent again after a restart";
    }
}

TEST(KidData, NewStateIsSavedWithItsDefaultsOnly) {
    KidState state;
    auto text = FileManager::SerializeDataToString(state);
    ASSERT_TRUE(text);
    pugi::xml_document doc;
    ASSERT_TRUE(FileManager::ParseDocument(*text, doc));
    auto root = doc.child("KidState");
    EXPECT_STREQ(root.child_value("RewardGold"), "1");
    EXPECT_TRUE(root.child("LettersAlreadyDrawn"));
    EXPECT_TRUE(root.child("SentencesPlayedG7"));
    // Some lists are written even when empty, such as LettersAlreadyDrawn above, while these
    // elements stay out until they hold something.
    EXPECT_FALSE(root.child("CompletedExercises"));
    EXPECT_FALSE(root.child("lettersPlayedSoundsAndLetters"));
    EXPECT_FALSE(root.child("currentPurchase"));
    EXPECT_STREQ(root.child_value("lastSessionDate"), "0001-01-01T00:00:00");

    state.lettersPlayedSoundsAndLetters = {"m", "p"};
    state.completedExercises.emplace().push_back({"1", 2});
    state.exercise2State.AddPlayedWith("m");
    state.exercise2State.AddPlayedWith("m");
    state.WordBox().push_back(std::make_shared<WordData>("papa", "p"));
    // The last argument is the offset from UTC in minutes: 120 comes back as +02:00.
    state.lastSessionDate = DateTime::FromParts(2024, 5, 1, 10, 20, 30, 120);
    auto back = FileManager::DeserializeDataFromString<KidState>(*FileManager::SerializeDataToString(state));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->lettersPlayedSoundsAndLetters, state.lettersPlayedSoundsAndLetters);
    EXPECT_EQ(back->completedExercises->at(0).completed, 2);
    EXPECT_EQ(back->exercise2State.playedWith, std::vector<std::string>{"m"});
    ASSERT_EQ(back->WordBox().size(), 1u);
    EXPECT_EQ(back->WordBox()[0]->word, "papa");
    EXPECT_EQ(back->lastSessionDate, state.lastSessionDate);
    EXPECT_EQ(back->lastSessionDate.ToXml(), "2024-05-01T10:20:30+02:00");
}

TEST(KidData, DurationText) {
    // Parts that are zero are left out and seconds are dropped. 3661 is 1 h, 1 min and 1 s and
    // gives 01 h 01 min; 90000 is one day and one hour, and its text keeps the space after the h;
    // 12 days and 600 s skip the hours.
    struct Case {
        uint32_t seconds;
        const char* text;
    } cases[] = {{0, ""}, {59, ""}, {60, "01 min"}, {3661, "01 h 01 min"}, {90000, "1 d 01 h "}, {86400 * 12 + 600, "12 d 10 min"}};
    for (const auto& c : cases) EXPECT_EQ(KidData::DurationText(c.seconds), c.text) << c.seconds;

    KidData kid;
    kid.state->lastSessionDate = DateTime::FromParts(2024, 3, 7);
    kid.state->lastSessionTime = 65;
    EXPECT_EQ(kid.GetLastSessionDateAndPlayTime(), "03/07/2024 (01 min)");
    kid.state->lastSessionTime = 5;
    EXPECT_EQ(kid.GetLastSessionDateAndPlayTime(), "03/07/2024");
    kid.state = nullptr;
    EXPECT_EQ(kid.GetTotalPlayTime(), "");
}

TEST(KidData, GameStat) {
    // The percentage is played items over all items of the exercise, capped at 100: 14 of 13 would
    // be about 108. Halves go to the even number, so 2 of 16 gives 12 and 6 of 16 gives 38. An
    // empty category gives 0 instead of a division by zero.
    struct Case {
        WordExercise ex;
        size_t played;
        int percent;
    } cases[] = {
        {WordExercise::GameSoundsAndLetters, 1, 8},    // 1 of 13
        {WordExercise::GameSoundsAndLetters, 14, 100},  // exercise 2 plays letters the list lacks
        {WordExercise::GameSoundsAndLetters, 0, 0},
        {WordExercise::GameWordsThatRhyme, 3, 50},      // 3 of 6
        {WordExercise::GameInitialSounds, 2, 12},       // 12.5 rounds to even
        {WordExercise::GameInitialSounds, 6, 38},       // 37.5 rounds to even
        {WordExercise::GameTracingLetters, 13, 50},     // 13 of 26
        {WordExercise::GameLearnToBlend, 3, 0},         // a category without items
    };
    for (const auto& c : cases) {
        KidData kid;
        for (size_t i = 0; i < c.played; ++i) {
            // The items need distinct names because AddPlayedWith ignores repeats. Filling all the
            // lists alike lets one loop serve each exercise.
            std::string item = "x" + std::to_string(i);
            kid.state->exercise2State.AddPlayedWith(item);
            kid.state->exercise3State.AddPlayedWith(item);
            kid.state->exercise4State.AddPlayedWith(item);
            kid.state->lettersAlreadyDrawn.push_back(item);
        }
        EXPECT_EQ(kid.GetGameStat(c.ex), c.percent) << WordExerciseName(c.ex) << " " << c.played;
    }
    auto phrases = KidData::GetTotalElements(WordExercise::GameStartingToRead);
    ASSERT_EQ(phrases.size(), 30u);
    EXPECT_EQ(phrases.back(), "phrase_29");
}

TEST(KidData, Rename) {
    ScopedDataFolder folder;
    AccountManager::SimulateProcessRestartForTests();
    AccountManager& account = AccountManager::Shared();
    auto other = account.CreateLocalKid("Léa");
    auto kid = account.CreateLocalKid("Tom");
    // The returned text is the cleaned input, and the stored name may differ: Léa is taken, so it
    // is stored as Léa 2, and an empty text becomes the default name. A maxLength of 0 means no
    // limit. The limit counts characters, not bytes, as Léo with its two-byte é is kept whole at
    // 3. With a creation or avatar update pending, the rename's own plain update is refused, so
    // flagSend stays as it was.
    struct Case {
        F before;
        const char* text;
        int maxLength;
        const char* returned;
        const char* stored;
        F after;
        bool unsent;
    } cases[] = {
        {F::STATE_NONE, "Léo|", 0, "Léo", "Léo", F::STATE_UPDATE, true},
        {F::STATE_NONE, "Léonard", 3, "Léo", "Léo", F::STATE_UPDATE, true},
        {F::STATE_NONE, "Léo", 5, "Léo", "Léo", F::STATE_UPDATE, true},
        {F::STATE_CREATE, "Max", 0, "Max", "Max", F::STATE_CREATE, false},
        {F::STATE_UPDATE_WITH_AVATAR, "Max", 0, "Max", "Max", F::STATE_UPDATE_WITH_AVATAR, false},
        {F::STATE_NONE, "Léa", 0, "Léa", "Léa 2", F::STATE_UPDATE, true},
        {F::STATE_NONE, "", 0, "", account.DEFAULT_KID_NAME.c_str(), F::STATE_UPDATE, true},
    };
    for (const auto& c : cases) {
        kid->firstname = "Tom";
        // STATE_NONE is accepted from the flags used here, so going through it first clears the
        // previous row's result; setting c.before directly could be refused.
        kid->SetFlagUpdate(F::STATE_NONE);
        kid->SetFlagUpdate(c.before);
        kid->flagSend = S::STATE_SEND;
        EXPECT_EQ(kid->Rename(c.text, c.maxLength), c.returned) << c.text;
        EXPECT_EQ(kid->firstname, c.stored) << c.text;
        EXPECT_EQ(kid->FlagUpdate(), c.after) << c.text;
        EXPECT_EQ(kid->flagSend, c.unsent ? S::STATE_NONE : S::STATE_SEND) << c.text;
        auto saved = FileManager::DeserializeData<UserData>(folder / "DataFile.xml");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->kids->at(0)->firstname, c.stored) << "renaming saves the account";
    }

    // The same name: nothing changes and nothing is saved.
    kid->firstname = "Tom";
    kid->SetFlagUpdate(F::STATE_NONE);
    kid->flagSend = S::STATE_SEND;
    // With the file gone, its absence after the rename proves that no save took place.
    std::filesystem::remove(folder / "DataFile.xml");
    EXPECT_EQ(kid->Rename("Tom"), "Tom");
    EXPECT_EQ(kid->flagSend, S::STATE_SEND);
    EXPECT_FALSE(FileManager::FileExists(folder / "DataFile.xml"));
    (void)other;
}
