/*
 * Runs the account singleton against a real save file and checks what reaches the disk. The
 * fixture registers a guest profile and drops the singleton, so the first Shared() in a test body
 * acts like a program start. The tests then change children through the account and parse the file
 * again, which tells what was written from what only sits in memory. Signing out takes a second
 * route: LogOut moves the play to a separate file, from which it is later attached to the account
 * or put in place of a damaged save.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "learner/AccountManager.h"
#include "learner/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "support/EngineFixture.h"

namespace {

const char* kGuest = "<KidData><Firstname>Pilo</Firstname><state><RewardGold>5</RewardGold></state></KidData>";

class AccountTest : public EngineTest {
protected:
    // The guest asset has to be registered before a test first calls Shared(), since the account
    // takes its guest child from it. The simulated restart drops whatever account an earlier test
    // left behind.
    void SetUp() override {
        EngineTest::SetUp();
        auto guest = std::make_shared<vl::TextAsset>();
        guest->SetText(kGuest);
        vl::Resources::Register<vl::TextAsset>("DataFileGuest", guest);
        AccountManager::SimulateProcessRestartForTests();
    }
    std::shared_ptr<UserData> Saved() { return FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA()); }
    static KidDataPtr Kid(const char* name, const char* id = nullptr, KidFlagUpdate flag = KidFlagUpdate::STATE_NONE) {
        auto k = std::make_shared<KidData>();
        k->firstname = name;
        if (id) k->id = id;
        k->SetFlagUpdate(flag);
        return k;
    }
    // The texts mot0, mot1 and so on differ, so the size of the box can stand for the child's
    // progress.
    static void AddWords(const KidDataPtr& kid, int n) {
        for (int i = 0; i < n; ++i) kid->state->WordBox().push_back(std::make_shared<WordData>("mot" + std::to_string(i), "m"));
    }
};

}  // namespace

TEST_F(AccountTest, FirstStartWritesTheAccountAndEachStartIsCounted) {
    AccountManager& account = AccountManager::Shared();
    auto saved = Saved();
    ASSERT_NE(saved, nullptr) << "written at once";
    EXPECT_EQ(saved->launchCount, 1);
    ASSERT_TRUE(saved->kids);
    EXPECT_TRUE(saved->kids->empty());
    EXPECT_TRUE(saved->sound);
    EXPECT_EQ(saved->currentLanguage, AccountManager::Language());
    ASSERT_NE(account.User()->guestKid, nullptr);
    EXPECT_EQ(account.User()->guestKid->firstname, "Pilo");
    ASSERT_NE(vl::GameObject::Find("Timer"), nullptr);
    EXPECT_NE(vl::GameObject::Find("Timer")->GetComponent<Timer>(), nullptr);
    EXPECT_FALSE(vl::Log::Contains("Prefabs/Timer not found")) << "made from the build's template";

    AccountManager::SimulateProcessRestartForTests();
    AccountManager::Shared();
    EXPECT_EQ(Saved()->launchCount, 2);
    AccountManager::Shared();
    EXPECT_EQ(Saved()->launchCount, 2) << "counted once per start";
}

TEST_F(AccountTest, ReloadMatchesTheCurrentChildByIdThenByLiveName) {
    // Row by row: id 2 selects the second child; without ids the name skips the entry marked
    // deleted and gives index 1; id 7 wins although the saved name differs from Tom; and of two
    // live children with the same name the first is taken.
    struct Case {
        std::vector<KidDataPtr> kids;
        KidDataPtr saved;
        size_t expected;
    } cases[] = {
        {{Kid("Léa", "1", KidFlagUpdate::STATE_DELETE), Kid("Léa", "2")}, Kid("Léa", "2"), 1},
        {{Kid("Léa", nullptr, KidFlagUpdate::STATE_DELETE), Kid("Léa")}, Kid("Léa"), 1},
        {{Kid("Tom", "7"), Kid("Léa", "8")}, Kid("Léa renamed", "7"), 0},
        {{Kid("Léa"), Kid("Léa")}, Kid("Léa"), 0},
    };
    for (auto& c : cases) {
        UserData u;
        u.kids = c.kids;
        // The saved current child is an object apart from the list, so the load has to find the
        // list entry it stands for.
        u.currentKid = c.saved;
        ASSERT_TRUE(FileManager::SerializeData(u, ConstantPath::PATH_USER_DATA()));
        AccountManager::SimulateProcessRestartForTests();
        AccountManager& account = AccountManager::Shared();
        auto kids = *account.ListKids();
        EXPECT_EQ(account.CurrentKid(), kids[c.expected]) << "the current child is the list's own entry";
    }
}

TEST_F(AccountTest, ChildrenNamesAndRevival) {
    AccountManager& account = AccountManager::Shared();
    EXPECT_EQ(account.VerifyKidName(""), account.DEFAULT_KID_NAME);
    // New children go to the front of the list and a taken name gets the next free number: the
    // second Léa becomes Léa 2, and a third would be Léa 3.
    account.CreateLocalKid("Léa");
    account.CreateLocalKid("Léa");
    EXPECT_EQ(account.VerifyKidName("Léa"), "Léa 3");
    auto lea2 = account.ListKids()->front();
    EXPECT_EQ(lea2->firstname, "Léa 2");
    // Deleting only sets a flag. The entry stays in the list, but its name becomes free and
    // GetCountKidsNonRemoved passes over it.
    lea2->SetFlagUpdate(KidFlagUpdate::STATE_DELETE);
    EXPECT_EQ(account.VerifyKidName("Léa"), "Léa 2") << "a deleted child does not count";
    EXPECT_EQ(account.GetCountKidsNonRemoved(), 1);

    // Asking for the name of a deleted child brings back the same object with its flag turned to
    // STATE_UPDATE, so the list still has 2 entries rather than 3.
    auto revived = account.CreateLocalKid("Léa 2");
    EXPECT_EQ(revived, lea2);
    EXPECT_EQ(revived->FlagUpdate(), KidFlagUpdate::STATE_UPDATE);
    EXPECT_EQ(account.ListKids()->size(), 2u);
    EXPECT_EQ(account.ListKids()->front(), revived);

    auto stranger = Kid("Nobody", "99");
    auto before = account.CurrentKid();
    account.SetCurrentKid(stranger);
    EXPECT_EQ(account.CurrentKid(), before) << "a child matching no entry changes nothing";
    account.SetCurrentKid(account.User()->guestKid);
    EXPECT_TRUE(account.User()->CurrentKidIsGuest());
    // The file is removed first, so finding it again after SetSound could only mean that a save
    // was made while the guest plays.
    std::filesystem::remove(ConstantPath::PATH_USER_DATA());
    account.SetSound(false);
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_DATA())) << "the guest's play is never saved";
}

TEST_F(AccountTest, SignOutKeepsThePlayBeforeSignInAndAttachesIt) {
    AccountManager& account = AccountManager::Shared();
    // The attach step logs this name as LÉO, trimmed and in capitals, which is how it meets the
    // account's Léo further down.
    auto kept = account.CreateLocalKid(" léo ");
    AddWords(kept, 2);
    account.SetCurrentKid(kept);
    account.LogOut();
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_DATA()));
    EXPECT_TRUE(FileManager::IsCorrectXml(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));

    // Signed in: the account has its own Léo with less progress.
    AccountManager& after = AccountManager::Shared();
    after.InitializeAccount(std::string("parent@example.org"), std::string("token"));
    auto leo = after.CreateLocalKid("Léo");
    AddWords(leo, 1);
    // The kept child has 2 words and the account's own has 1, so the larger progress wins. It
    // lands in the existing object, which keeps the list at one child, and the kept file is
    // deleted so the same play cannot be attached twice.
    auto attached = after.AttachNonLoggedInKid();
    EXPECT_EQ(attached, leo);
    EXPECT_EQ(leo->state->WordBox().size(), 2u) << "the kept progress goes to the account child";
    EXPECT_EQ(after.ListKids()->size(), 1u);
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));
    EXPECT_TRUE(vl::Log::Contains("Attaching unloggedKid's firstName => LÉO"));
    EXPECT_EQ(after.AttachNonLoggedInKid(), nullptr) << "nothing kept any more";

    // A kept guest is dropped.
    UserData guestPlay;
    guestPlay.currentKid = Kid("Pilo");
    ASSERT_TRUE(FileManager::SerializeData(guestPlay, ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));
    EXPECT_EQ(after.AttachNonLoggedInKid(), nullptr);
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));

    // A kept child unknown to the account joins it with its progress.
    UserData other;
    other.currentKid = Kid("Zoé");
    AddWords(other.currentKid, 3);
    ASSERT_TRUE(FileManager::SerializeData(other, ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));
    auto joined = after.AttachNonLoggedInKid();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->firstname, "Zoé");
    EXPECT_EQ(joined->state->WordBox().size(), 3u);
    EXPECT_EQ(Saved()->kids->size(), 2u);
    EXPECT_FALSE(vl::Log::Contains("token")) << "the token is never logged";
}

TEST_F(AccountTest, DamagedSaveIsReplacedByTheKeptProfile) {
    AccountManager& account = AccountManager::Shared();
    account.SetCurrentKid(account.CreateLocalKid("Léo"));
    account.LogOut();
    std::ofstream(ConstantPath::PATH_USER_DATA()) << "<UserAccount><Kids>";
    EXPECT_FALSE(AccountManager::IsUserDataCorrectlySaved());
    AccountManager::SimulateProcessRestartForTests();
    AccountManager::Shared().UseNonLoggedInAccount();
    ASSERT_NE(AccountManager::Shared().CurrentKid(), nullptr);
    EXPECT_EQ(AccountManager::Shared().CurrentKid()->firstname, "Léo");
    EXPECT_TRUE(AccountManager::IsUserDataCorrectlySaved());
}

TEST_F(AccountTest, PlayTimeIsBookedOnPause) {
    AccountManager& account = AccountManager::Shared();
    // These 10 seconds pass without a current child, so the pause has nobody to book them to.
    // SetCurrentKid below hands them to Léa, and the count starts again from zero.
    engine->StepSeconds(10);
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_GE(account.GetTimerComponent()->GetTimer(), 10u) << "no current child: nothing booked, the time keeps counting";

    auto kid = account.CreateLocalKid("Léa");
    account.SetCurrentKid(kid);
    EXPECT_EQ(kid->state->totalTime, 10u) << "the time before goes to the next current child";
    engine->StepSeconds(65);
    engine->SetPaused(true);
    EXPECT_EQ(kid->state->lastSessionTime, 65u);
    EXPECT_EQ(kid->state->totalTime, 75u);
    EXPECT_EQ(account.GetTimerComponent()->GetTimer(), 0u);
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentKid->state->totalTime, 75u);
    EXPECT_GT(saved->currentKid->state->lastSessionDate.Year(), 2000);
}

TEST_F(AccountTest, WorkerAndMainThreadSavesNeverLoseAChild) {
    AccountManager& account = AccountManager::Shared();
    auto tom = account.CreateLocalKid("Tom");
    auto lea = account.CreateLocalKid("Léa");
    account.SetCurrentKid(lea);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 300 && !stop; ++i) {
            AccountManager& shared = AccountManager::Shared();
            std::lock_guard lock(AccountManager::Mutex());
            if (auto kid = shared.CurrentKid()) kid->state->rewardGold += 1;
            shared.SetAllKidsSent();
        }
    });
    for (int i = 0; i < 300; ++i) {
        // The child starts as Tom, so the sequence Thomas, Tom, Thomas makes each call a real
        // change. Renaming to the same name would save nothing, and the loop would test less.
        tom->Rename(i % 2 ? "Tom" : "Thomas");
        auto saved = Saved();
        ASSERT_NE(saved, nullptr);
        ASSERT_EQ(saved->kids->size(), 2u);
    }
    stop = true;
    worker.join();
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->kids->size(), 2u);
    // The values can be compared only after the join, when no thread changes the gold any more.
    // They agree only if the last increment also reached the file.
    EXPECT_EQ(saved->currentKid->state->rewardGold, lea->state->rewardGold);
}

TEST_F(AccountTest, SavedWordBoxRepairAndWordList) {
    AccountManager& account = AccountManager::Shared();
    auto kid = account.CreateLocalKid("Léa");
    auto other = account.CreateLocalKid("Tom");
    auto word = [](const char* text, bool ex6, bool illustrated) {
        auto w = std::make_shared<WordData>(text, "c");
        w->validForEx6 = ex6;
        w->illustrated = illustrated;
        return w;
    };
    // Two entries share the text cadeau. Making Léa the current child repairs the box: one cadeau
    // is left, and the first entry ends up illustrated although the cadeau put there was not.
    kid->state->WordBox() = {word("cadeau", false, false), word("papa", false, true), word("cadeau", true, true)};
    kid->state->LetterBox() = {word("lune", false, true)};
    other->state->WordBox() = {word("papa", false, true), word("moto", false, true)};
    kid->flagSend = KidFlagSend::STATE_SEND;
    account.SetCurrentKid(kid);
    const auto& box = kid->state->WordBox();
    ASSERT_EQ(box.size(), 2u) << "the cadeau valid for exercise 6 is removed";
    EXPECT_TRUE(box[0]->illustrated);
    EXPECT_EQ(kid->FlagUpdate(), KidFlagUpdate::STATE_CREATE) << "a child still to be created stays so";
    EXPECT_EQ(Saved()->kids->at(1)->state->WordBox().size(), 2u);
    // Tom was created last and comes first, so his papa and moto lead. Léa's own papa is then a
    // duplicate and is left out, and her letter box follows her word box.
    EXPECT_EQ(account.GetAllWords(), (std::vector<std::string>{"papa", "moto", "cadeau", "lune"}));
    EXPECT_TRUE(account.FirstNameAlreadyExistsInOtherKid("Tom"));
    EXPECT_FALSE(account.FirstNameAlreadyExistsInOtherKid("Léa"));
}
