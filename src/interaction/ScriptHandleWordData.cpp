/*
 * Writes a word record's text on the child text meshes and speaks it. SetWordData stores the
 * record and can then rewrite the meshes and start a reading; a tap starts the same reading. The
 * reading turns the word into a clip name, waits for the load, then gives the clip to the tagged
 * character or to the object's own audio source. A record has to be set first, since a reading
 * without one only logs an error.
 */
#include "interaction/ScriptHandleWordData.h"

#include "interaction/ScriptAnimCharacter.h"
#include "learner/NameProvider.h"
#include "learner/WordText.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "services/Utils.h"

VL_COMPONENT(ScriptHandleWordData)

void ScriptHandleWordData::Describe(vl::Describer<ScriptHandleWordData>& d) {
    d.field("characterTalkingTag", &ScriptHandleWordData::characterTalkingTag);
    d.field("readTextOnChange", &ScriptHandleWordData::readTextOnChange);
    d.field("TextSizeToUseSmallFontSize", &ScriptHandleWordData::TextSizeToUseSmallFontSize);
    d.field("BigFontSize", &ScriptHandleWordData::BigFontSize);
    d.field("BigCharacterSize", &ScriptHandleWordData::BigCharacterSize);
    d.field("SmallFontSize", &ScriptHandleWordData::SmallFontSize);
    d.field("SmallCharacterSize", &ScriptHandleWordData::SmallCharacterSize);
    d.field("DEBUG", &ScriptHandleWordData::DEBUG);
    d.message("ReadText", &ScriptHandleWordData::ReadText);
    d.message("OnMouseDown", &ScriptHandleWordData::OnMouseDown);
}

void ScriptHandleWordData::SetWordData(WordDataPtr newWord, bool p_ChangeText) {
    wordData = std::move(newWord);
    // A null record is stored too, but the meshes then keep their earlier text.
    if (p_ChangeText && wordData) ChangeText(wordData->Text());
    if (readTextOnChange) StartRoutine(ReadText(), "ReadText");
}

void ScriptHandleWordData::ChangeText(const std::string& newText) {
    // The limit itself still counts as big: with 10, a word of 10 characters is big and one of 11
    // is small. A negative limit is raised to 0 first, because the cast to size_t would turn it
    // into a huge number and no word would be small.
    bool small = WordText::Length(newText) > static_cast<size_t>(std::max(TextSizeToUseSmallFontSize, 0));
    for (vl::TextMesh* mesh : gameObject()->GetComponentsInChildren<vl::TextMesh>()) {
        mesh->text = newText;
        mesh->fontSize = small ? SmallFontSize : BigFontSize;
        mesh->characterSize = small ? SmallCharacterSize : BigCharacterSize;
    }
}

void ScriptHandleWordData::OnMouseDown() { StartRoutine(ReadText(), "ReadText"); }

vl::Routine ScriptHandleWordData::ReadText() { co_await ReadTextWithId(0); }

vl::Routine ScriptHandleWordData::ReadTextWithId(int animId) {
    if (!wordData) {
        vl::Log::Error("Word data was null ! It should not be !");
        co_await vl::NextFrame();
        co_return;
    }
    NameProvider* names = NameProvider::Shared();
    // Without a NameProvider the word itself serves as the clip name.
    std::string clipName = names ? names->GetAudioName(wordData->Text()) : wordData->Text();
    if (DEBUG) vl::Log::Info("ScriptHandleWordData :: ReadTextWithId :: " + clipName);
    // Shared with the loader, which may outlive this routine when it is stopped.
    auto found = std::make_shared<std::shared_ptr<vl::AudioClip>>();
    auto loaded = [found](std::shared_ptr<vl::AudioClip> c) { *found = std::move(c); };
    vl::Routine load = Utils::LoadAudioClip(clipName, loaded, kLoadTimeout);
    co_await std::move(load);
    // Still null when the loader has not called back by the time its routine ends.
    std::shared_ptr<vl::AudioClip> clip = *found;

    ScriptAnimCharacter* speaker = nullptr;
    if (!characterTalkingTag.empty()) {
        std::string error;
        vl::GameObject* tagged = vl::GameObject::FindWithTag(characterTalkingTag, &error);
        if (!error.empty())
            vl::Log::Warning("ScriptHandleWordData :: no object tagged " + characterTalkingTag + " : " + error);
        // A tagged object without a ScriptAnimCharacter leaves speaker null, so the object's own
        // source is tried next.
        if (tagged) speaker = tagged->GetComponent<ScriptAnimCharacter>();
    }
    if (speaker) {
        float length = speaker->StartAnimationTalk(clip, animId);
        // StartAnimationTalk returns at once with a length; waiting for it keeps this routine
        // alive as long, as the other branch does by awaiting the playback.
        co_await vl::Wait(length);
    } else if (auto* source = GetComponent<vl::AudioSource>()) {
        source->clip = clip;
        vl::Routine play = Utils::PlayAudioClip(source, 1.f);
        co_await std::move(play);
    } else {
        vl::Log::Warning("character && audioclip are both null");
    }
}
