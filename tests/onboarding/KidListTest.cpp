// The parents' child list: rows, selection, rename, photo, add, delete and
// the filter, each change read back from the save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "onboarding/KidCell.h"
#include "onboarding/KidListManager.h"
#include "onboarding/LoginFixture.h"
#include "onboarding/ScriptImagePicker.h"
#include "platform/device/Gallery.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "services/MD5Hasher.h"

namespace fs = std::filesystem;
using vl::GameObject;

// Acts on the KidListBench scene through its list manager and rows, steps frames, then compares
// the row objects, the labels and the file read back from disk. ThreeChildren or other account
// changes come before Open, so that the scene builds its rows from accounts already in place.
// Changes may reach the labels only on a later frame, which is why most checks follow a step. The
// last test leaves the fixture aside: it runs the whole program as a separate process and inspects
// the file left behind.
class KidListTest : public LoginTest {
protected:
    // The chooser is static, so one installed by a test would otherwise outlive it. The base
    // version must still be called here, because this override replaces it.
    void TearDown() override {
        vl::Gallery::ResetChooser();
        LoginTest::TearDown();
    }
    // Léa (current), Noé, emma, each on the device only.
    void ThreeChildren() {
        AccountManager& account = AccountManager::Shared();
        // Created in the reverse of the order shown: entry 0 of ListKids(true), made current
        // below, is Léa, the last one created.
        for (const char* n : {"emma", "Noé", "Léa"}) account.CreateLocalKid(std::string(n));
        account.SetCurrentKid((*account.ListKids(true))[0]);
        account.SaveUserData();
    }
    // The three frames let the components start and the rows appear before anything reads them. A
    // failed ASSERT leaves only this helper, so the calling test would carry on.
    void Open() {
        ASSERT_TRUE(engine->LoadScene("KidListBench"));
        engine->StepFrames(3);
    }
    KidListManager* List() { return At("UI/KidList")->GetComponent<KidListManager>(); }
    // Gives "object name:first name" for active rows only, such as "kid_01:Noé". A row hidden by
    // the filter is left out, and a child without a name gives an empty second half.
    std::vector<std::string> RowNames() {
        std::vector<std::string> out;
        for (KidCell* c : List()->Rows())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name() + ":" + c->data->firstname.value_or(""));
        return out;
    }
    KidCell* Row(int i) { return List()->Rows().at(static_cast<size_t>(i)); }
    void Select(int i) {
        Row(i)->Selection();
        engine->StepFrames(1);
    }
    // Reads the file again on each call, so a change made only in memory is not seen, and a result
    // obtained earlier does not follow later saves. Children flagged as deleted are found too. A
    // missing file, list or name gives null.
    static KidDataPtr Saved(const std::string& name) {
        auto u = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        if (u && u->kids)
            for (const auto& k : *u->kids)
                if (k && k->firstname == name) return k;
        return nullptr;
    }
    static std::string Count() { return Text("UI/KidList/Count"); }
};

// AdaptSize needs only a grid, its object and a panel, so they are wired by hand without loading a
// scene. The override replaces the real screen's aspect.
TEST_F(KidListTest, TheLayoutFollowsTheScreenAspect) {
    GameObject* g = GameObject::Create("Bare");
    auto* list = g->AddComponent<KidListManager>();
    GameObject* gridObject = GameObject::Create("Grid");
    list->grid = gridObject->AddComponent<vl::UIGrid>();
    list->kidList = gridObject;
    list->panel = GameObject::Create("Panel")->AddComponent<vl::UIPanel>();
    // The expected values are flat up to 1.33 and from 1.8, and linear between. 16/9 lies about
    // 0.953 of the way: scale 1 + 0.4 × 0.953 = 1.381, height 850 - 150 × 0.953 = 707, x -670 -
    // 290 × 0.953 = -946.
    struct Case {
        float aspect, scale, height, x;
    } cases[] = {{1.2f, 1.f, 850.f, -670.f}, {1.33f, 1.f, 850.f, -670.f}, {16.f / 9.f, 1.381f, 707.f, -946.f}, {1.8f, 1.4f, 700.f, -960.f},
                 {2.2f, 1.4f, 700.f, -960.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        list->aspectOverride = c.aspect;
        list->AdaptSize();
        EXPECT_NEAR(gridObject->transform()->localScale().x, c.scale, 2e-3f);
        EXPECT_NEAR(list->panel->clipRange.w, c.height, 1.f);
        EXPECT_NEAR(gridObject->transform()->localPosition().x, c.x, 1.f);
    }
}

TEST_F(KidListTest, RowsAreNamedByTheirPlaceAndTheFilterIgnoresCaseNotAccents) {
    ThreeChildren();
    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"kid_00:Léa", "kid_01:Noé", "kid_02:emma"}));
    EXPECT_TRUE(Shown("UI/KidList/Rows/KidList/kid_00/Status")) << "Léa plays now";
    EXPECT_FALSE(Shown("UI/KidList/Rows/KidList/kid_01/Status"));
    // The label is in French because the login fixture forces the device language.
    EXPECT_EQ(Count(), "3 enfants");
    // "e" finds emma but neither Léa nor Noé, since é is a different letter, while "NOÉ" finds
    // Noé, so case folding must cover accented capitals too. The surviving rows keep their
    // numbers, and the empty filter brings all of them back.
    struct Case {
        const char* filter;
        std::vector<std::string> rows;
    } cases[] = {{"EM", {"kid_02:emma"}}, {"e", {"kid_02:emma"}}, {"NOÉ", {"kid_01:Noé"}}, {"noe", {}},
                 {"", {"kid_00:Léa", "kid_01:Noé", "kid_02:emma"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        List()->FilterList(c.filter);
        engine->StepFrames(2);
        EXPECT_EQ(RowNames(), c.rows);
    }
}

TEST_F(KidListTest, EachOperationIsSavedWithItsFlag) {
    ThreeChildren();
    KidDataPtr noe = Saved("Noé");
    // Noé came from the server: a rename flags an update; Léa was made here and keeps her creation flag.
    AccountManager::Shared().ListKids(true)->at(1)->SetFlagUpdate(KidFlagUpdate::STATE_NONE);
    AccountManager::Shared().SaveUserData();
    Open();
    // Nothing is selected yet, so there is nothing to delete. The button must follow the selection
    // both ways, and it is checked again after the removal below.
    EXPECT_FALSE(At("UI/KidList/Delete")->GetComponent<vl::UIButton>()->isEnabled());

    Select(1);
    EXPECT_TRUE(Shown("UI/KidList/Rows/KidList/kid_01/Play"));
    EXPECT_TRUE(At("UI/KidList/Delete")->GetComponent<vl::UIButton>()->isEnabled());
    // Another child already has this name. The label first echoes the typed text, then takes the
    // unique name "Léa 2", which is also the one saved.
    Type("UI/KidList/Rows/KidList/kid_01/InputCollider", "Léa");
    Row(1)->RenameKid();
    EXPECT_EQ(Row(1)->label->text, "Léa") << "the typed text for one frame";
    engine->StepFrames(1);
    EXPECT_EQ(Row(1)->label->text, "Léa 2");
    ASSERT_TRUE(Saved("Léa 2"));
    EXPECT_EQ(Saved("Léa 2")->FlagUpdate(), KidFlagUpdate::STATE_UPDATE);

    Select(0);
    Type("UI/KidList/Rows/KidList/kid_00/InputCollider", "");
    // Play alone commits the text field, with no RenameKid call before it. An empty field falls
    // back to the default name.
    Row(0)->Play();
    engine->StepFrames(1);
    const std::string defaultName = AccountManager::Shared().DEFAULT_KID_NAME;
    ASSERT_TRUE(Saved(defaultName));
    EXPECT_EQ(Saved(defaultName)->FlagUpdate(), KidFlagUpdate::STATE_CREATE) << "never sent: still to be created";
    EXPECT_EQ(SavedKidName(), defaultName) << "play makes the child current";

    // Accepted because the fixture reports a network. The new row goes to the end of the list, as
    // the selection check relies on.
    List()->AddNewKid();
    engine->StepFrames(2);
    EXPECT_EQ(List()->Rows().size(), 4u);
    EXPECT_EQ(List()->selectedKidCell.get(), List()->Rows().back()) << "the new row is selected";
    EXPECT_EQ(Count(), "4 enfants");

    Select(2);
    // Copied before the removal, because afterwards index 2 no longer leads to the deleted child.
    const std::string deleted = *Row(2)->data->firstname;
    List()->RemoveSelectedKid();
    engine->StepFrames(2);
    EXPECT_EQ(List()->Rows().size(), 3u);
    ASSERT_TRUE(Saved(deleted));
    EXPECT_EQ(Saved(deleted)->FlagUpdate(), KidFlagUpdate::STATE_DELETE) << "kept in the list for the sync";
    EXPECT_FALSE(At("UI/KidList/Delete")->GetComponent<vl::UIButton>()->isEnabled());
    (void)noe;
}

TEST_F(KidListTest, DeletingTheCurrentChildHandsOverToALiveOneOrAFreshOne) {
    AccountManager& account = AccountManager::Shared();
    account.CreateLocalKid(std::string("Noé"));
    account.SetCurrentKid(account.CreateLocalKid(std::string("Lina")));
    account.SaveUserData();
    Open();
    // The first pass deletes Lina and leaves Noé to take over. The second deletes Noé, the last
    // live child, so a default one is created and the count stays at 1. The null entry stands for
    // that second case.
    for (const char* next : std::initializer_list<const char*>{"Noé", nullptr}) {
        SCOPED_TRACE(next ? next : "a fresh child");
        Select(0);
        List()->RemoveSelectedKid();
        engine->StepFrames(2);
        KidDataPtr now = account.CurrentKid();
        ASSERT_TRUE(now);
        EXPECT_NE(now->FlagUpdate(), KidFlagUpdate::STATE_DELETE) << "never the deleted child";
        if (next) EXPECT_EQ(now->firstname, next);
        else EXPECT_EQ(now->firstname, account.DEFAULT_KID_NAME);
        EXPECT_EQ(Count(), "1 enfant");
        EXPECT_EQ(List()->Rows().size(), 1u);
        EXPECT_FALSE(At("UI/KidList/Delete")->GetComponent<vl::UIButton>()->isEnabled());
    }
    // The guest playing, the only row goes and the count says so.
    account.SetCurrentKid(account.User()->guestKid);
    // With the guest as current child, the deletion needs no successor, so this time the list can
    // really reach zero.
    Select(0);
    List()->RemoveSelectedKid();
    engine->StepFrames(2);
    EXPECT_EQ(Count(), "0 enfant");
    EXPECT_TRUE(List()->Rows().empty());
}

TEST_F(KidListTest, APhotoFromTheSecondRowChangesOnlyThatChildInItsOwnFile) {
    ThreeChildren();
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path gallery = fs::temp_directory_path() / ("velloram-gallery-" + std::to_string(::getpid()));
    fs::create_directories(gallery);
    auto picture = vl::Texture::Create(8, 8);
    std::ofstream(gallery / "cat.png", std::ios::binary) << picture->EncodeToPNG();
    vl::Gallery::SetFolder(gallery.string());
    // Answers in place of the user with index 0, which is cat.png, the only picture in the folder.
    vl::Gallery::SetChooser([](const std::string&, const std::vector<std::string>&) { return 0; });
    Open();
    Row(1)->imagePicker->clickButtonChangeImage({});
    // The picture is stored over several frames, so the test waits for its name to reach the file,
    // within a limit of 120.
    ASSERT_TRUE(StepUntil([&] { return Saved("Noé") && Saved("Noé")->pictureName; }, 120));
    const std::string name = *Saved("Noé")->pictureName;
    EXPECT_NE(name, "spot.png");
    // 32 hexadecimal digits of the digest plus the four characters of the extension.
    EXPECT_EQ(name.size(), 32u + 4u) << "its bytes' digest";
    EXPECT_TRUE(FileManager::FileExists(ConstantPath::PATH_USER_IMAGE() + name));
    EXPECT_EQ(Saved("Noé")->FlagUpdate(), KidFlagUpdate::STATE_CREATE) << "a child still to be created keeps its flag";
    EXPECT_FALSE(Saved("Léa")->pictureName);
    EXPECT_FALSE(Saved("emma")->pictureName);
    fs::remove_all(gallery);
}

TEST_F(KidListTest, AddingWithoutNetworkShowsThePopupAndAServerUpdateRebuildsTheRows) {
    ThreeChildren();
    Open();
    vl::DeviceInfo::SetReachabilityOverride(vl::NetworkReachability::NotReachable);
    List()->AddNewKid();
    EXPECT_TRUE(Shown("UI/KidList/PopUp"));
    EXPECT_EQ(AccountManager::Shared().GetCountKidsNonRemoved(), 3);
    // Makes a selection first, so that finding none after the rebuild proves it was dropped.
    Select(1);
    // Changes the live child directly, without a save or a call to the list. Only the notification
    // can bring "Emma" to the rows.
    AccountManager::Shared().ListKids(true)->at(2)->firstname = "Emma";
    AccountManager::Shared().NotifyUserUpdate();
    engine->StepFrames(2);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"kid_00:Léa", "kid_01:Noé", "kid_02:Emma"}));
    EXPECT_FALSE(List()->selectedKidCell) << "the selection is not carried over";
}

// The kept play-through: the program on Lou's profile adds Zoé and deletes Lou.
TEST(KidListPlayThrough, AddRenameAndDeleteAreSaved) {
    fs::path dir = fs::temp_directory_path() / ("velloram-kidlist-" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared before the
    // fixture save is copied in.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path fixtures(VELLORAM_TEST_FIXTURES);
    fs::copy_file(fixtures / "saves" / "exercise1.xml", dir / "data" / "DataFile.xml");
    fs::path shots = fs::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / "kidlist";
    fs::remove_all(shots);
    const std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --assets " + (fixtures / "assets").string() +
                            " --scene KidListBench --input " + (fixtures.parent_path() / "play" / "kidlist.txt").string() +
                            " --data-dir " + (dir / "data").string() + " --seconds 4 --screenshot-every 0.5 " + shots.string() +
                            " > " + (dir / "out.txt").string() + " 2>&1";
    // The program's output goes to out.txt. If it fails, the test stops before the final clean-up,
    // so that file stays available for a look.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto u = FileManager::DeserializeData<UserData>((dir / "data" / "DataFile.xml").string());
    ASSERT_TRUE(u && u->kids);
    std::vector<std::string> kids;
    // Deleted children remain in the file with their flag, so Lou is still expected here, after
    // the newer Zoé.
    for (const auto& k : *u->kids)
        kids.push_back(k->firstname.value_or("") + (k->FlagUpdate() == KidFlagUpdate::STATE_DELETE ? " (deleted)" : ""));
    EXPECT_EQ(kids, (std::vector<std::string>{"Zoé", "Lou (deleted)"}));
    ASSERT_TRUE(u->currentKid);
    EXPECT_EQ(u->currentKid->firstname, "Zoé");
    fs::remove_all(dir);
}
