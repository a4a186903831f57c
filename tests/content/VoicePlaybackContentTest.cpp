// Every word, syllable and first name the game speaks is found by the asset
// lookup as a real generated clip, and plays for its length.
#include <gtest/gtest.h>

#include <fstream>

#include <pugixml.hpp>

#include "BuildConfig.h"
#include "learner/NameBank.h"
#include "learner/NameProvider.h"
#include "learner/WordDB.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceLanguage.h"
#include "services/ContentManager.h"
#include "support/ContentFixture.h"

using namespace vl;

class VoicePlayback : public ContentEngineTest {
protected:
    // The base version is not called, so what it would set does not apply here.
    void Customize(EngineOptions& o) override { o.assetRoots.clear(); }
};

TEST_F(VoicePlayback, EveryWordSyllableAndFirstNameHasAClipThatPlays) {
    // The list of generated clips serves as the sign that the voices were built. Without it the
    // test is skipped, so a machine lacking the speech tools does not report every clip as
    // missing.
    if (!std::ifstream(std::string(VELLORAM_GENERATED_ASSETS_DIR) + "/VoiceClips.txt"))
        GTEST_SKIP() << "the voices were not built (espeak-ng or sox missing)";
    pugi::xml_document words, names;
    ASSERT_TRUE(words.load_file((std::string(VELLORAM_ASSETS_DIR) + "/WordData.xml").c_str()));
    ASSERT_TRUE(names.load_file((std::string(VELLORAM_ASSETS_DIR) + "/NameData.xml").c_str()));
    WordDB db;
    ASSERT_TRUE(db.ReadXml(words.child(WordDB::XML_ROOT)));
    auto bank = std::make_unique<NameBank>();
    ASSERT_TRUE(bank->ReadXml(names.child(NameBank::XML_ROOT)));
    bank->ConvertToDictionnary();
    std::vector<std::string> nameKeys;
    // The audio names are copied out now because the bank is moved into the provider next, and the
    // pointer is null after that.
    for (const auto& n : bank->names) nameKeys.push_back(n.GetAudioName());
    NameProvider provider(std::move(bank));

    std::vector<std::string> keys = nameKeys;
    for (const auto& w : db.words) {
        // A word's clip name is asked of the provider and not taken from its text, while the
        // syllables below already are clip names.
        keys.push_back(provider.GetAudioName(w->Text()));
        for (const auto& s : *w->audioSyllabs) keys.push_back(s);
    }
    std::vector<std::string> missing;
    for (const auto& k : keys) {
        auto clip = ContentManager::Shared().Load<AudioClip>(k);
        // Missing clips are collected and not asserted one by one, so a single run gives their
        // full number.
        if (!clip || !clip->ready() || clip->length() <= 0) missing.push_back(k);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " clips missing, first: " << (missing.empty() ? "" : missing[0]);

    // One of each kind played through a source lasts its clip's length.
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    for (const std::string& k : {std::string("papa"), std::string("pa"), nameKeys.front()}) {
        auto clip = ContentManager::Shared().Load<AudioClip>(k);
        ASSERT_NE(clip, nullptr) << k;
        // The records are cleared for each clip, so the front one read below belongs to the clip
        // just played.
        AudioSystem::Mixer()->ClearRecords();
        src->clip = clip;
        src->Play();
        // The extra tenth of a second lets the clip end before its record is read. A clip of 0.6 s
        // is stepped for 0.7 s and must then show between 0.55 and 0.65 s.
        engine->StepSeconds(clip->length() + 0.1);
        auto rec = AudioSystem::Mixer()->records();
        ASSERT_FALSE(rec.empty()) << k;
        EXPECT_EQ(rec.front().clip, clip->name());
        EXPECT_NEAR(rec.front().duration(), clip->length(), 0.05) << k;
    }
}
