/*
 * Shows a letter with its example word and picture, and reads them aloud on a tap.
 * SetCurrentLetter stores the letter and switches the page between the cover and the letter view;
 * Start calls it with an empty letter, so the page opens covered. OnTouch starts the ReadLetter
 * routine, which works from the same currentLetter and uses the lengths returned by PlaySound to
 * space its clips.
 */
#include "wordbank/LeftPageExampleWord.h"

#include <array>

#include "learner/WordText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/TextMesh.h"
#include "services/ContentManager.h"

VL_COMPONENT(LeftPageExampleWord)

void LeftPageExampleWord::Describe(vl::Describer<LeftPageExampleWord>& d) {
    d.field("imgWord", &LeftPageExampleWord::imgWord);
    d.field("txtLetters", &LeftPageExampleWord::txtLetters);
    d.field("txtWord", &LeftPageExampleWord::txtWord);
    d.field("coverImage", &LeftPageExampleWord::coverImage);
    d.field("currentLabel", &LeftPageExampleWord::currentLabel);
    d.message("OnTouch", &LeftPageExampleWord::OnTouch);
}

void LeftPageExampleWord::Start() { SetCurrentLetter(""); }

// Empty text, or text holding a '*', means no letter. Longer text such as "ab" does pass here, and
// ExampleWord then has no word for it.
bool LeftPageExampleWord::IsLetter() const { return !currentLetter.empty() && currentLetter.find('*') == std::string::npos; }

// The place in the table is the distance from 'a': "C" is lowered to "c", which gives index 2 and
// "canard". The table must therefore keep one word per letter in alphabetical order. The size test
// counts bytes, so longer text gives an empty string, as does any character outside a to z.
std::string LeftPageExampleWord::ExampleWord(const std::string& letter) {
    static const std::array<const char*, 26> kWords = {
        "avion", "bateau", "canard", "dauphin", "escargot", "fusée", "girafe", "hibou", "igloo",
        "jardinier", "koala", "lapin", "magicien", "nounours", "ordinateur", "pirate", "quille", "robot",
        "serpent", "tartine", "usine", "vélo", "wagon", "xylophone", "yoyo", "zèbre"};
    std::string l = WordText::Lower(letter);
    if (l.size() != 1 || l[0] < 'a' || l[0] > 'z') return "";
    return kWords[static_cast<size_t>(l[0] - 'a')];
}

std::string LeftPageExampleWord::GetWordOfCurrentLetter() const { return ExampleWord(currentLetter); }

void LeftPageExampleWord::SetCurrentLetter(const std::string& pLetter) {
    currentLetter = pLetter;
    bool letter = IsLetter();
    // The cover and the letter view are always switched opposite ways, each part only if it is
    // set.
    if (coverImage) coverImage->SetActive(!letter);
    if (imgWord) imgWord->gameObject()->SetActive(letter);
    if (txtLetters) txtLetters->gameObject()->SetActive(letter);
    if (txtWord) txtWord->gameObject()->SetActive(letter);
    if (!letter) return;
    // Both cases side by side: "b" is shown as "B b".
    if (txtLetters) txtLetters->text = WordText::Upper(currentLetter) + " " + WordText::Lower(currentLetter);
    std::string word = GetWordOfCurrentLetter();
    if (txtWord) txtWord->text = word;
    if (!imgWord) return;
    // An empty word is not looked up at all. With no picture the image is hidden again, so the
    // previous letter's picture does not stay beside the new letter.
    std::shared_ptr<vl::Texture> picture = word.empty() ? nullptr : ContentManager::Shared().Load<vl::Texture>(word);
    imgWord->gameObject()->SetActive(picture != nullptr);
    if (!picture) return;
    imgWord->material()->SetMainTexture(picture);
}

void LeftPageExampleWord::OnTouch() {
    vl::Log::Info("OnTouch");
    if (!IsLetter()) return;
    // The running reading is stopped first, so a second tap starts from the letter again and two
    // sequences never alternate.
    StopRoutine("ReadLetter");
    StartRoutine(ReadLetter(), "ReadLetter");
}

vl::Routine LeftPageExampleWord::ReadLetter() {
    // The word is taken before the first wait, so it stays the same if the page changes during the
    // reading. For "b" the clips are "Abecedaire/B", "Abecedaire/comme" and "Abecedaire/bateau",
    // each wait lasting as long as the clip just started.
    std::string word = GetWordOfCurrentLetter();
    co_await vl::Wait(PlaySound("Abecedaire/" + WordText::Upper(currentLetter)));
    co_await vl::Wait(PlaySound("Abecedaire/comme"));
    PlaySound("Abecedaire/" + word);
}

// Returns the clip's length for the caller to wait on. An empty name or a clip that does not load
// returns 0, so the reading goes on without it. With no main camera the clip plays at the default
// position.
float LeftPageExampleWord::PlaySound(const std::string& Sound) {
    if (Sound.empty()) return 0.f;
    auto clip = ContentManager::Shared().Load<vl::AudioClip>(Sound);
    if (!clip) {
        vl::Log::Info("Sound is null !!!");
        return 0.f;
    }
    vl::Camera* cam = vl::Camera::main();
    vl::AudioSource::PlayClipAtPoint(clip, cam ? cam->transform()->position() : vl::Vector3(), 1.f);
    return clip->length();
}
