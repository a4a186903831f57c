/*
 * Writes a text on the object's meshes and labels and plays the clip of the same name. SetText
 * stores and writes the text, then may start a reading. ReadTextWithId uses the stored text, or
 * takes one from the object when none is stored, loads the clip and passes it to the tagged
 * character or to an audio source on this object.
 */
#include "interaction/ScriptReadText.h"

#include "interaction/ScriptAnimCharacter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UILabel.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

VL_COMPONENT(ScriptReadText)

void ScriptReadText::Describe(vl::Describer<ScriptReadText>& d) {
    d.field("textToPlay", &ScriptReadText::textToPlay);
    d.field("characterTalkingTag", &ScriptReadText::characterTalkingTag);
    d.field("readTextOnChange", &ScriptReadText::readTextOnChange);
    d.message("ReadText", &ScriptReadText::ReadText);
    d.message("SetText", &ScriptReadText::SetText);
}

bool ScriptReadText::SetText(const std::string& text) {
    // Stored before the writing is tried, so textToPlay has changed even when the result is false.
    textToPlay = text;
    if (!ChangeText(text)) return false;
    if (readTextOnChange) ReadTextWithId(0);
    return true;
}

bool ScriptReadText::ChangeText(const std::string& text) {
    bool written = false;
    for (vl::TextMesh* mesh : gameObject()->GetComponentsInChildren<vl::TextMesh>()) {
        mesh->text = text;
        written = true;
    }
    for (vl::UILabel* label : gameObject()->GetComponentsInChildren<vl::UILabel>()) {
        label->SetText(text);
        written = true;
    }
    return written;
}

bool ScriptReadText::FindTextValue(std::string& text) {
    if (auto* mesh = gameObject()->GetComponentInChildren<vl::TextMesh>()) {
        text = mesh->text;
        return true;
    }
    // Goes through the virtual LabelTextValue, so that a derived class can name another clip than
    // the label's visible text.
    if (auto* label = gameObject()->GetComponentInChildren<vl::UILabel>()) return LabelTextValue(*label, text);
    return false;
}

bool ScriptReadText::LabelTextValue(const vl::UILabel& label, std::string& text) {
    text = label.text;
    return true;
}

void ScriptReadText::ReadTextWithId(int animId) {
    if (textToPlay.empty()) {
        std::string found;
        if (!FindTextValue(found)) return;
        // Kept for later readings, which then no longer search the object; SetText replaces it.
        textToPlay = found;
    }
    auto clip = ContentManager::Shared().Load<vl::AudioClip>(textToPlay);
    if (!clip) {
        vl::Log::Warning("Can't find audioclip: " + textToPlay + ".mp3");
        return;
    }
    vl::GameObject* tagged = nullptr;
    if (!characterTalkingTag.empty()) {
        std::string error;
        tagged = vl::GameObject::FindWithTag(characterTalkingTag, &error);
        // A reported lookup error ends the reading. An empty tag, or a tagged object without a
        // ScriptAnimCharacter, goes on to the object's own source.
        if (!error.empty()) {
            vl::Log::Error("Can't find object tagged " + characterTalkingTag + " receive Exception: " + error);
            return;
        }
    }
    if (auto* speaker = tagged ? tagged->GetComponent<ScriptAnimCharacter>() : nullptr) {
        speaker->StartAnimationTalk(clip, animId);
        return;
    }
    auto* source = GetComponent<vl::AudioSource>();
    // Added on the first reading that needs it; later readings find it and use it again.
    if (!source) source = gameObject()->AddComponent<vl::AudioSource>();
    source->clip = clip;
    vl::Log::Info("Play audio clip without character");
    StartRoutine(Utils::PlayAudioClip(source, 1.f), "PlayAudioClip");
}
