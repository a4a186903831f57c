// The guide tab and the promotion button against the fake server, the kept
// photos that shared the promotion image's file, and the kept play-through
// of the guide tab from the garden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "exercises/PlayThroughTools.h"
#include "learner/WordData.h"
#include "onboarding/ScriptImagePicker.h"
#include "parents/ParentsArea.h"
#include "parents/PrintPDF.h"
#include "parents/ScriptButtonSpot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Application.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "server/ConstantRequest.h"
#include "server/RequestFixture.h"
#include "services/AppSettings.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/LocalizationManager.h"
#include "services/MD5Hasher.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {
// The returned string is a copy made while the lock is held, so callers can compare it or wait on
// it without keeping a reference into the shared account.
std::string SpotUrl() {
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    return AccountManager::Shared().imageSpotUrl;
}
void SetSpotUrl(const std::string& url) {
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    AccountManager::Shared().imageSpotUrl = url;
}

// The promotion address lives in the account singleton and outlasts a scene, so it is emptied both
// before and after a test. Left over, it would make the next button skip its request and break the
// counts that Asked() checks.
class ParentsServerTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        SetSpotUrl("");
        // No promotion image unless a test names one.
        server->Reply("/embed/spot/", FakeGameServer::Bodies::Spot(""));
    }
    void TearDown() override {
        SetSpotUrl("");
        Application::ClearHeadlessOpenedUrls();
        RequestTest::TearDown();
    }
    // Looks below a root object named "UI"; path is relative to that root. If one such root lacks
    // the path, the search goes on to the next, and null comes back when none has it.
    static GameObject* At(const std::string& path) {
        for (GameObject* go : GameObject::AllObjects(true))
            if (go->name() == "UI" && !go->transform()->parent())
                if (Transform* t = go->transform()->Find(path)) return t->gameObject();
        return nullptr;
    }
    // Needs the whole chain of parents to be active, so a panel inside a closed tab is not shown
    // even if its own flag is on. A missing object counts as hidden.
    static bool Shown(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
    // Loads the scene anew on each call, so component pointers taken before it must be fetched
    // again. A failed ASSERT here leaves only this helper, not the test that called it.
    void OpenArea(const std::string& tab) {
        ASSERT_TRUE(engine->LoadScene("SceneParents"));
        engine->StepFrames(2);
        At("Tabs")->GetComponent<ParentsTabs>()->ShowTabNamed(tab);
        engine->StepFrames(2);
    }
    // Saves straight away, so whatever the test changed on the account beforehand is written along
    // with the word.
    static void GivePapa(const KidDataPtr& kid) {
        kid->state->AddWordInWordBox(std::make_shared<WordData>("papa", std::string("p")));
        AccountManager::Shared().SaveUserData();
    }
    // The size is what tells two pictures apart: different sizes encode to different bytes and so
    // to different hashes, which the photo test relies on for its file names.
    static std::string Png(int size) { return Texture::Create(size, size)->EncodeToPNG(); }
    static std::string Read(const std::string& path) { return RequestTest::ReadAll(path); }
};

class GuideServer : public ParentsServerTest {
protected:
    PrintPDF* Guide() { return At("Tabs/Guide/Offer")->GetComponent<PrintPDF>(); }
    // Counts since the server started, not since the last tap. A test that loops over cases has to
    // compare with a count taken before the tap.
    size_t Sent() const { return server->requestsTo("/api/velloram/arpdfsend").size(); }
};

class PromotionServer : public ParentsServerTest {
protected:
    ScriptButtonSpot* Button() { return At("Tabs/About/Promotion")->GetComponent<ScriptButtonSpot>(); }
    // False both while the image object is missing and while it has no texture yet, so it can be
    // polled from the moment the tab opens.
    bool Pictured() {
        GameObject* image = At("Tabs/About/Promotion/Image");
        return image && image->GetComponent<UITexture>()->mainTexture != nullptr;
    }
    // Matches by prefix because the path goes on after "/embed/spot/" with the platform and the
    // game. Each match adds 1, each other request 0.
    size_t Asked() const {
        size_t n = 0;
        for (const auto& r : server->requests()) n += r.path.rfind("/embed/spot/", 0) == 0;
        return n;
    }
    // Makes the server ready to serve the picture before its address is returned. Used as the
    // argument of a reply, it therefore runs before that reply can name the picture.
    std::string NamePicture() {
        server->SetAnswer("/img/promo.png", {200, Png(12), "image/png"});
        return server->url("/img/promo.png");
    }
};

class KidPhotoFiles : public ParentsServerTest {};
}  // namespace

TEST_F(GuideServer, OnlyTheServersYesConfirmsTheGuideARefusalShowsTheErrorAndKeepsTheOffer) {
    struct Case {
        int status;
        bool sent;
    };
    // The accepted case comes first, so the two refusals also show that nothing of an earlier
    // success lingers on the screen or in the save.
    for (Case c : {Case{200, true}, Case{401, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        server->Reply("/api/velloram/arpdfsend", "{}", c.status);
        KidDataPtr kid = SignIn("Lina");
        // The 200 case leaves this flag true. It is reset before GivePapa, whose save then puts
        // false on disk as well, so a true read back later can only come from this round.
        AccountManager::Shared().User()->PDFSent = false;
        GivePapa(kid);
        OpenArea("Guide");
        ASSERT_TRUE(Shown("Tabs/Guide/Offer/Ask"));
        EXPECT_EQ(At("Tabs/Guide/Offer/Email")->GetComponent<UILabel>()->text, "parent@example.com");
        // Earlier rounds stay in the server's list: the count is 0, 1, then 2 before the three
        // taps.
        const size_t before = Sent();
        // No frame is stepped between this call and the checks on the panel and the button, so
        // they see the state the tap itself leaves.
        Guide()->sendPDF();
        EXPECT_FALSE(Shown("Tabs/Guide/Offer/Sent")) << "nothing is confirmed before the server answers";
        auto* button = At("Tabs/Guide/Offer/Ask/SendGuide")->GetComponent<UIButton>();
        EXPECT_FALSE(button->isEnabled()) << "one tap, one e-mail";
        // A reference, not a copy: the wait below has to see the label's text change.
        auto& error = At("Tabs/Guide/Offer/Ask/Error")->GetComponent<UILabel>()->text;
        // Either outcome ends the wait. Waiting for the confirmation alone would make both
        // refusals run to the time limit and fail.
        ASSERT_TRUE(StepUntil([&] { return Shown("Tabs/Guide/Offer/Sent") || !error.empty(); }, 3000));

        // Has to be fatal, because back() on an empty list is undefined. It also shows that one
        // tap made exactly one request.
        ASSERT_EQ(Sent(), before + 1);
        EXPECT_EQ(server->requestsTo("/api/velloram/arpdfsend").back().Json(),
                  nlohmann::ordered_json::parse(R"({"token":")" + Token + R"(","kid":"Lina","language":")" +
                                                AccountManager::Language() + R"("})"));
        EXPECT_EQ(Shown("Tabs/Guide/Offer/Sent"), c.sent);
        EXPECT_EQ(Shown("Tabs/Guide/Offer/Ask"), !c.sent) << "a failure keeps the offer";
        EXPECT_EQ(error, c.sent ? "" : LocalizationManager::Shared().GetLocalizableString("general.error"));
        EXPECT_EQ(Shown("Tabs/Guide/Offer/Ask/Hint"), !c.sent);
        EXPECT_TRUE(button->isEnabled()) << "it can be asked again";
        // Each answer as the parent sees it, kept in the build's artefacts.
        auto shot = fs::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / ("guide-" + std::to_string(c.status) + ".png");
        fs::create_directories(shot.parent_path());
        EXPECT_TRUE(ScreenCapture::CaptureScreenshot(shot.string()));
        engine->StepFrames(1);
        // Read back from disk rather than from the live account, so the flag has to have been
        // saved, not just set.
        auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->PDFSent, c.sent);
        for (const auto& line : Log::History()) EXPECT_EQ(line.text.find(Token), std::string::npos) << line.text;
    }
}

TEST_F(GuideServer, SignedOutOrWithoutTheWordNothingIsOfferedOrSent) {
    struct Case {
        bool signedIn;
        bool papa;
        const char* face;
    };
    // The first case owns the word yet is signed out: being signed out takes precedence over the
    // word. The second has the account but not the word, the third has both.
    for (Case c : {Case{false, true, "SignedOut"}, Case{true, false, "NoWord"}, Case{true, true, "Offer"}}) {
        SCOPED_TRACE(c.face);
        KidDataPtr kid = SignIn("Lina");
        if (c.papa) GivePapa(kid);
        // Done after GivePapa and before the scene loads, so the tab already finds an account
        // without a token when it opens.
        if (!c.signedIn) AccountManager::Shared().User()->token.reset();
        OpenArea("Guide");
        // Checks each of the three faces against the expected one, so two faces showing together
        // fail just as a missing one does.
        for (const char* face : {"SignedOut", "NoWord", "Offer"}) EXPECT_EQ(Shown(std::string("Tabs/Guide/") + face), face == std::string(c.face)) << face;
        EXPECT_FALSE(Shown("Tabs/Guide/BackgroundAR"));
        EXPECT_TRUE(Shown("Tabs/Guide/BackgroundNoAR") && Shown("Tabs/Guide/Example"));
        EXPECT_TRUE(Shown("Tabs/Guide/ReadOnline"));
        // Here the call below would be a valid request, and the count of 0 would no longer hold.
        if (c.face == std::string("Offer")) continue;
        // Calls the method directly, past the hidden button, so the refusal has to come from
        // sendPDF itself and not just from the view.
        Guide()->sendPDF();
        // Gives a wrongly sent request several rounds to reach the server. Counting at once could
        // find 0 merely because it was still on its way.
        for (int i = 0; i < 5; ++i) FakeGameServer::Settle(*engine);
        EXPECT_EQ(Sent(), 0u);
    }
}

TEST_F(PromotionServer, TheNamedImageIsKeptAndASecondButtonAsksNothingMore) {
    server->Reply("/embed/spot/", FakeGameServer::Bodies::Spot(NamePicture()));
    SignIn();
    OpenArea("About");
    ASSERT_TRUE(StepUntil([&] { return Pictured(); }, 3000));
    ASSERT_EQ(Asked(), 1u);
    const std::string asked = server->requests().front().path;
    EXPECT_NE(asked.find("/android-hd/velloram"), std::string::npos) << asked;
    EXPECT_TRUE(FileManager::FileExists(ConstantPath::PATH_USER_IMAGE() + "spot.png"));

    // The reload makes a new button, so the first one's texture cannot be what Pictured() sees.
    // What carries over is the address in the account and spot.png on disk.
    OpenArea("About");
    ASSERT_TRUE(StepUntil([&] { return Pictured(); }, 3000)) << "the kept file";
    EXPECT_EQ(Asked(), 1u) << "the address is known in this process";
    EXPECT_EQ(server->requestsTo("/img/promo.png").size(), 1u) << "no second download";
}

TEST_F(PromotionServer, AButtonGoneBeforeTheReplyLoadsNothing) {
    // The order matters: the request must have arrived before the scene is left, and the reply
    // must be set before it is released. Otherwise the button would not be gone with its question
    // still open.
    server->NeverAnswer("/embed/spot/");
    SignIn();
    OpenArea("About");
    ASSERT_TRUE(server->WaitForRequests(1));
    ASSERT_TRUE(engine->LoadScene("KidListBench"));
    engine->StepFrames(2);
    server->Reply("/embed/spot/", FakeGameServer::Bodies::Spot(NamePicture()));
    server->ReleaseHeld();
    // The stored address proves the late reply was handled. Without this wait the two checks for
    // no download could pass before the reply had any effect.
    ASSERT_TRUE(StepUntil([] { return !SpotUrl().empty(); }, 3000));
    for (int i = 0; i < 5; ++i) FakeGameServer::Settle(*engine);
    EXPECT_TRUE(server->requestsTo("/img/promo.png").empty());
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_IMAGE() + "spot.png"));
}

TEST_F(PromotionServer, TapsOpenTheStorePageOnlyAfterHalfASecondAndWithAnAddress) {
    server->NeverAnswer("/embed/spot/");
    SignIn();
    OpenArea("About");
    ASSERT_TRUE(server->WaitForRequests(1));
    // Well past the half second, so the missing address is the only thing left that can hold the
    // tap back.
    engine->StepSeconds(1);
    Button()->OnClickButton();
    EXPECT_TRUE(Application::HeadlessOpenedUrls().empty()) << "no image named yet";
    EXPECT_FALSE(Button()->GetComponent<UIButton>()->isEnabled()) << "faded";
    const std::string picture = NamePicture();
    server->Reply("/embed/spot/", FakeGameServer::Bodies::Spot(picture));
    server->ReleaseHeld();
    // Named now: the button takes taps.
    ASSERT_TRUE(StepUntil([&] { return Button()->GetComponent<UIButton>()->isEnabled(); }, 3000));
    EXPECT_EQ(SpotUrl(), picture);

    OpenArea("About");
    // Another tab before the half second is over: the wait starts again on the way back.
    At("Tabs")->GetComponent<ParentsTabs>()->ShowTab(1);
    engine->StepSeconds(1);
    At("Tabs")->GetComponent<ParentsTabs>()->ShowTab(0);
    // 0.4 s after the return is too early although more than a second has passed since the tab
    // first opened. The further 0.2 s makes 0.6 s, past the limit of 0.5 s.
    engine->StepSeconds(0.4);
    Button()->OnClickButton();
    EXPECT_TRUE(Application::HeadlessOpenedUrls().empty()) << "too soon";
    engine->StepSeconds(0.2);
    Button()->OnClickButton();
    ASSERT_EQ(Application::HeadlessOpenedUrls().size(), 1u);
    EXPECT_EQ(Application::HeadlessOpenedUrls()[0], AppSettings::promotionStoreURL);
    EXPECT_EQ(Asked(), 1u);
}

// Photos kept by earlier versions under the promotion image's name: each child
// gets a file of its own when the child list is made, and the shared file
// goes (to be downloaded again as the promotion image).
TEST_F(KidPhotoFiles, KeptPhotosNamedLikeThePromotionImageGetFilesOfTheirOwn) {
    const std::string folder = ConstantPath::PATH_USER_IMAGE();
    fs::create_directories(folder);
    const std::string shared = Png(5), own = Png(6), picked = Png(7);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the scene reads it.
    std::ofstream(folder + "spot.png", std::ios::binary) << shared;
    std::ofstream(folder + "own.png", std::ios::binary) << own;
    const std::string url = server->url("/kids/b.png");
    AccountManager& account = AccountManager::Shared();
    // Returns the child so that a photo source can be added in the same line. The four cases are
    // photo data in the profile, a server address, nothing but the shared file, and a file name
    // that is already distinct.
    auto add = [&](const char* name, const char* file) {
        KidDataPtr kid = account.CreateLocalKid(std::string(name));
        kid->pictureName = file;
        return kid;
    };
    add("Ana", "spot.png")->pictureData = Base64::Encode(picked);
    add("Ben", "spot.png")->pictureUrl = url;
    add("Cloé", "spot.png");
    add("Dan", "own.png");
    // Loading the scene below sets off the renaming, so the old names have to be in the save by
    // then.
    account.SaveUserData();

    ASSERT_TRUE(engine->LoadScene("KidListBench"));
    engine->StepFrames(3);

    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_TRUE(saved && saved->kids);
    std::map<std::string, std::string> names;
    // A missing name becomes an empty string, and looking up an absent child in the map gives one
    // too, so either fails the comparisons below instead of throwing.
    for (const auto& k : *saved->kids) names[k->firstname.value_or("")] = k->pictureName.value_or("");
    EXPECT_EQ(names["Ana"], MD5Hasher::Hash(picked) + ".png") << "from the photo the profile carries";
    // The name comes from the address, not from the bytes, so it can be set before the photo has
    // been fetched. That is why this child's file is not read below.
    EXPECT_EQ(names["Ben"], MD5Hasher::Hash(url) + ".png") << "downloaded again from the server";
    EXPECT_EQ(names["Cloé"], MD5Hasher::Hash(shared) + ".png") << "the file as it was";
    EXPECT_EQ(names["Dan"], "own.png");
    EXPECT_EQ(Read(folder + names["Ana"]), picked);
    EXPECT_EQ(Read(folder + names["Cloé"]), shared);
    EXPECT_EQ(Read(folder + "own.png"), own);
    EXPECT_FALSE(FileManager::FileExists(folder + "spot.png"));
    // The names were changed by the scene load, so a second pass finds nothing to do and returns
    // 0.
    EXPECT_EQ(ScriptImagePicker::GiveStoredPhotosTheirOwnFiles(), 0) << "once is enough";
}

// The kept play-through: from the garden past the gate to the guide tab on
// Léa's profile (she owns "papa"), the guide asked for without a server.
TEST(GuidePlayThrough, TheGuideTabOffersTheGuideAndAFailedSendKeepsTheOffer) {
    auto dir = playthrough::Prepare("guide", "saves/family.xml");
    std::string log;
    EXPECT_EQ(playthrough::Run(dir, "SceneMenu", "guide.txt", 16, log, "--seed 5"), 0) << log;
    // Positions in the log stand for order: each later step is searched from where an earlier one
    // was found, so a line from before the area opened cannot satisfy it.
    size_t opened = log.find("loaded scene SceneParents");
    ASSERT_NE(opened, std::string::npos) << log;
    size_t tab = log.find("Parents :: tab 7", opened);
    ASSERT_NE(tab, std::string::npos) << log;
    EXPECT_NE(log.find("PrintPDF :: the guide was not sent", tab), std::string::npos) << log;
    // Searched from the start of the log, as this line must not appear at any point of the run.
    EXPECT_EQ(log.find("PrintPDF :: the guide is on its way"), std::string::npos);
    EXPECT_NE(log.find("OpenURL https://assets.velloram.example/pdf/Velloram_Guide.pdf", tab), std::string::npos) << log;
    EXPECT_NE(log.find("loaded scene SceneMenu", tab), std::string::npos) << "back to the garden";
    EXPECT_EQ(log.find("not-a-real-token"), std::string::npos);
    // The failed send is expected here, so it has to be reported without a line of the "error: "
    // kind.
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots/frame_00020.png"));
}
