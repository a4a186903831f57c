// Every localiser on one scene: what each shows when created, after a
// language change and after "TranslateUpdate".
#include <gtest/gtest.h>

#include <functional>

#include "learner/AccountManager.h"
#include "learner/WordText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPopupList.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/LocalizationManager.h"
#include "support/ContentFixture.h"

using namespace vl;

namespace {

const char* kFr = "Adresse e-mail ou mot de passe incorrect.";
const char* kTh = "อีเมลหรือรหัสผ่านไม่ถูกต้อง";

// Each test starts from a restarted account and freshly loaded texts but loads the scene itself,
// so it can prepare things before the components start, as the sound test does.
class LocalizedParts : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        LocalizationManager::Shared().Reload();
        AccountManager::Shared();
    }
    bool Load() {
        bool ok = engine->LoadScene("LocalizedParts");
        // The components need one frame to run before their first texts can be read.
        engine->Step();
        return ok;
    }
    // Sets the account's language and then sends the refresh message to the objects itself. A
    // failed ASSERT only leaves this helper; the calling test goes on and fails at its next
    // checks.
    static void ChangeLanguage(const char* code) {
        ASSERT_TRUE(AccountManager::Shared().SetLanguage(code));
        for (GameObject* go : GameObject::AllObjects(false)) go->SendMessage("UpdateLocalization");
    }
    static std::string LabelText(const char* name) { return GameObject::Find(name)->GetComponent<UILabel>()->text; }
    static std::string MeshText(const char* name) { return GameObject::Find(name)->GetComponent<TextMesh>()->text; }
    static UILabel* Label(const char* name) { return GameObject::Find(name)->GetComponent<UILabel>(); }
};

}  // namespace

// Runs one table of displays twice, first in French and then after the change to Thai. The entries
// hold functions and not strings, so the same entry reads what is on display at that moment. Thai
// has no capitals, which is why the captions row expects plain kTh.
TEST_F(LocalizedParts, EachLocaliserShowsItsKeyInTheCurrentLanguageAndFollowsAChange) {
    ASSERT_TRUE(Load());
    UIPopupList* options = GameObject::Find("UI/Options")->GetComponent<UIPopupList>();
    struct Case {
        const char* what;
        std::function<std::string()> shown;
        std::string french, thai;
    } cases[] = {
        {"captions", [] { return LabelText("UI/Caps"); }, "ADRESSE E-MAIL OU MOT DE PASSE INCORRECT.", kTh},
        {"forceDefaultLanguage", [] { return LabelText("UI/Forced"); }, kFr, kFr},
        // A drop-down list keeps its key until the first refresh after it was enabled.
        {"LocalizedOptions", [=] { return options->items.front(); }, "login.errorPassword", kTh},
        {"LocalizedText", [] { return LabelText("UI/Text"); }, kFr, kTh},
        {"LocalizedTextMesh", [] { return MeshText("Mesh"); }, kFr, kTh},
        {"LocalizedRichText", [] { return MeshText("Rich"); }, kFr, kTh},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown(), c.french) << c.what;
    EXPECT_EQ(options->items.size(), 2u);
    // Bare has a localiser but no text mesh. That gives a warning and doesn't stop the scene from
    // loading.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Trying to localize a null Text Mesh on object Bare in scene LocalizedParts"));

    // Both scales are taken before the first change, as every later factor is measured against
    // them.
    const Vector3 forced = Label("UI/Forced")->transform()->localScale();
    const Vector3 caps = Label("UI/Caps")->transform()->localScale();
    ChangeLanguage("th");
    for (const auto& c : cases) EXPECT_EQ(c.shown(), c.thai) << c.what;
    // Only the entry that is a key gets translated; the other one stays as it was.
    EXPECT_EQ(options->items[1], "second");
    EXPECT_EQ(options->font, LocalizationManager::GetLocalizedFont("TextFont", SystemLanguage::Thai));
    // French text and font, but the Thai scale: the label follows the screen's language.
    EXPECT_EQ(Label("UI/Forced")->font, LocalizationManager::GetLocalizedFont("HeaderFont", SystemLanguage::French));
    EXPECT_FLOAT_EQ(Label("UI/Forced")->transform()->localScale().x, forced.x * 1.5f);
    EXPECT_FLOAT_EQ(Label("UI/Forced")->transform()->localScale().y, forced.y * 1.5f);
    EXPECT_FLOAT_EQ(Label("UI/Caps")->transform()->localScale().x, caps.x) << "no text role, no scale";
    ChangeLanguage("hi");
    // Still 1.5 and not 2.25, so a change between two enlarged languages must not multiply the
    // scale again.
    EXPECT_FLOAT_EQ(Label("UI/Forced")->transform()->localScale().x, forced.x * 1.5f) << "as wide as Thai";
    ChangeLanguage("fr");
    EXPECT_FLOAT_EQ(Label("UI/Forced")->transform()->localScale().x, forced.x);
}

// Overwrites each display with another key and sends TranslateUpdate, which makes the localiser
// take the displayed text as its new key. The account's language doesn't change here, so a new
// text can only come from the new key.
TEST_F(LocalizedParts, TranslateUpdateReadsANewKeyFromTheDisplay) {
    ASSERT_TRUE(Load());
    struct Case {
        const char* object;
        std::function<void(const std::string&)> write;
        std::function<std::string()> shown;
        bool translates;
    } cases[] = {
        {"UI/Caps", [](const std::string& k) { Label("UI/Caps")->SetText(k); }, [] { return LabelText("UI/Caps"); }, true},
        {"UI/Text", [](const std::string& k) { Label("UI/Text")->SetText(k); }, [] { return LabelText("UI/Text"); }, true},
        {"Rich", [](const std::string& k) { GameObject::Find("Rich")->GetComponent<TextMesh>()->text = k; },
         [] { return MeshText("Rich"); }, true},
        // A text mesh has no TranslateUpdate: the message changes nothing.
        {"Mesh", [](const std::string& k) { GameObject::Find("Mesh")->GetComponent<TextMesh>()->text = k; },
         [] { return MeshText("Mesh"); }, false},
    };
    const std::string title = LocalizationManager::Shared().GetLocalizableString("parents.language");
    // A lookup that fails returns the key itself. Without this guard, a missing text would let the
    // translating rows pass with nothing translated.
    ASSERT_NE(title, "parents.language");
    for (const auto& c : cases) {
        c.write("parents.language");
        // The option is needed for Mesh, which has no handler for this message.
        GameObject::Find(c.object)->SendMessage("TranslateUpdate", SendMessageOptions::DontRequireReceiver);
        std::string expected = c.translates ? title : "parents.language";
        // The captions localiser puts its text in capitals, so it is compared with the upper-case
        // title.
        if (std::string(c.object) == "UI/Caps") expected = WordText::Upper(title);
        EXPECT_EQ(c.shown(), expected) << c.object;
    }
}

TEST_F(LocalizedParts, ALocalisedSoundTakesTheParentsRecordingOfItsClip) {
    // Loaded first to have a pointer to compare with: the source in the scene must hold this very
    // object, not just an equal clip.
    const auto build = Resources::Load<AudioClip>("senses/tone");
    ASSERT_NE(build, nullptr);
    ASSERT_TRUE(Load());
    auto* source = GameObject::Find("Sound")->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip, build) << "without a recording the build's clip stays";

    // A clip is looked up by its own name, as a recording of a word is saved.
    ASSERT_EQ(build->name(), "tone");
    // 800 samples at 8000 Hz make a recording of 0.1 s. It is saved after the scene has loaded, so
    // the source still holds the build's clip until the message below makes it look again.
    ASSERT_TRUE(FileManager::SaveAudioClip(std::vector<float>(800, 0.25f), 1, 8000,
                                           ConstantPath::getParentsSoundPath("tone", "wav")));
    GameObject::Find("Sound")->SendMessage("UpdateLocalization");
    // Needed before the comparison, since a lost clip would also differ from the build's.
    ASSERT_NE(source->clip, nullptr);
    EXPECT_NE(source->clip, build) << "the recording of the same name takes its place";
}
