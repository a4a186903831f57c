/*
 * Builds a word out of syllable objects and covers the given vowel in them with caches the player
 * has to fill. InitWithWordData spawns the syllables, subscribes to their OnCacheDestroyed and
 * lays them out in a row. DropOnCache removes a filled cache and raises that event, which starts
 * HandleSyllabMatched: it works out the word's matched flag again from the syllables, has the
 * syllable or the whole word read, and raises OnWordMatched.
 */
#include "exercises/ex3/Exercise3Word.h"

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/WordText.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "services/VelloramUtils.h"

VL_COMPONENT(Exercise3Syllab)
VL_COMPONENT(Exercise3Word)

void Exercise3Syllab::Describe(vl::Describer<Exercise3Syllab>& d) {
    d.field("m_TextMesh", &Exercise3Syllab::m_TextMesh);
    d.field("particlesPrefab", &Exercise3Syllab::particlesPrefab);
    d.field("m_CachePrefab", &Exercise3Syllab::m_CachePrefab);
    d.message("DropOnCache", &Exercise3Syllab::DropOnCache);
}

void Exercise3Syllab::Awake() {
    if (!m_TextMesh) m_TextMesh = GetComponentInChildren<vl::TextMesh>(true);
}

void Exercise3Syllab::InitSyllab(const std::string& p_Syllab, const std::string& p_BannableVowel) {
    m_Syllab = p_Syllab;
    m_BannableVowel = p_BannableVowel;
    if (m_TextMesh) m_TextMesh->text = p_Syllab;
    CheckForBannableVowel();
}

float Exercise3Syllab::TextWidth() const { return m_TextMesh ? m_TextMesh->bounds().size.x : 0.f; }

void Exercise3Syllab::CheckForBannableVowel() {
    if (m_BannableVowel.empty()) return;
    size_t at = m_Syllab.find(m_BannableVowel);
    // A syllable without the vowel leaves here with matched still at its default of true, so
    // CheckWordCompletion counts it as done.
    if (at == std::string::npos) return;
    if (!m_CachePrefab) {
        vl::Log::Error("Exercise3Syllab :: CheckForBannableVowel :: no cache template for " + m_Syllab);
        return;
    }
    // Characters, not bytes: "é" is one letter under the cache.
    size_t a = WordText::Length(std::string_view(m_Syllab).substr(0, at));
    // At least 1, because the position below divides by it.
    size_t n = std::max<size_t>(WordText::Length(m_Syllab), 1);
    float b = TextWidth();
    vl::GameObject* cache = vl::Object::Instantiate(*m_CachePrefab);
    if (!cache) return;
    cache->transform()->SetParent(transform(), false);
    // The zone targets the syllable's object rather than the cache, as DropOnCache is a message of
    // the syllable.
    if (auto* zone = cache->GetComponent<ScriptDropZone>()) zone->target = gameObject();
    vl::Vector3 textAt = m_TextMesh ? m_TextMesh->transform()->position() : transform()->position();
    vl::Vector3 own = transform()->position();
    // Centre of letter a, counted from the text's x as its left edge. With 4 letters, a width of 2
    // and the vowel at index 1, the offset is 2 / 4 * 1.5 = 0.75.
    cache->transform()->SetPosition(
        vl::Vector3(textAt.x + b / static_cast<float>(n) * (static_cast<float>(a) + 0.5f), own.y + 0.01f, own.z - 0.1f));
    m_Cache = cache;
    // Set only once a cache really exists, so a failed instantiation cannot leave a syllable that
    // nobody can complete.
    matched = false;
}

void Exercise3Syllab::Glow() {
    // Starts from m_Syllab and not from the mesh's current text, so a second call highlights the
    // plain syllable again.
    if (m_TextMesh) m_TextMesh->text = VelloramUtils::HighlightSubText(m_Syllab, m_BannableVowel, false);
}

void Exercise3Syllab::DropOnCache() {
    // A repeated drop message ends here, so the event is raised once per cache.
    if (!m_Cache || matched) return;
    auto* zone = m_Cache->GetComponent<ScriptDropZone>();
    vl::GameObject* sticker = zone ? zone->GetObjectLinked() : nullptr;
    // Read before the cache is destroyed. The sparkles are parented to the syllable and not to the
    // cache, so they outlive it.
    vl::Vector3 at = m_Cache->transform()->position();
    if (particlesPrefab)
        if (vl::GameObject* sparkles = vl::Object::Instantiate(*particlesPrefab)) {
            sparkles->SetName("sparkles");
            sparkles->transform()->SetParent(transform(), false);
            sparkles->transform()->SetPosition(at);
        }
    if (sticker) sticker->SetActive(false);
    vl::Object::Destroy(m_Cache.get());
    m_Cache = nullptr;
    // Must precede the event: the word's handler reads matched from its syllables to decide
    // whether the word is complete.
    matched = true;
    OnCacheDestroyed(m_Syllab);
}

void Exercise3Word::Describe(vl::Describer<Exercise3Word>& d) {
    d.field("m_Exercise3SyllabPrefab", &Exercise3Word::m_Exercise3SyllabPrefab);
    d.field("GraphicChildren", &Exercise3Word::GraphicChildren);
    d.field("DEBUG", &Exercise3Word::DEBUG);
}

void Exercise3Word::AddSyllab(const std::string& text) {
    if (!m_Exercise3SyllabPrefab) {
        vl::Log::Error("Exercise3Word :: InitWithWordData :: no syllable template");
        return;
    }
    vl::GameObject* go = vl::Object::Instantiate(*m_Exercise3SyllabPrefab);
    if (!go) return;
    vl::GameObject* parent = GraphicChildren ? GraphicChildren.get() : gameObject();
    // Placed before its cache is made, so the cache lands over the letter.
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetPosition(transform()->position());
    m_Syllabs.push_back(go);
    if (auto* syllab = go->GetComponent<Exercise3Syllab>()) {
        syllab->InitSyllab(text, m_BannableVowel);
        syllab->OnCacheDestroyed.Add(this, &Exercise3Word::OnSyllabMatched);
    } else {
        vl::Log::Error("Exercise3Word :: InitWithWordData :: the syllable template has no Exercise3Syllab");
    }
}

void Exercise3Word::InitWithWordData(WordDataPtr p_WordData, const std::string& p_BannableVowel) {
    m_WordData = std::move(p_WordData);
    m_BannableVowel = p_BannableVowel;
    if (!m_WordData) {
        vl::Log::Error("Exercise3Word :: InitWithWordData :: null parameter");
        return;
    }
    if (m_WordData->syllabs && !m_WordData->syllabs->empty()) {
        for (const std::string& s : *m_WordData->syllabs) AddSyllab(s);
    } else {
        vl::Log::Info("No Syllabs Found.");
        // A word without a syllable list is treated as one syllable holding its full text, so it
        // gets at most one cache.
        AddSyllab(m_WordData->Text());
    }
    // Runs once all syllables exist, since centring the row needs the sum of their widths.
    PlaceSyllabs();
    // The caches were made where each syllable first stood: they move with it.
    CheckWordCompletion();
}

// Leaves out objects that are gone or have no Exercise3Syllab, so callers can use the pointers
// without a null check.
std::vector<Exercise3Syllab*> Exercise3Word::Syllabs() const {
    std::vector<Exercise3Syllab*> out;
    for (const auto& go : m_Syllabs)
        if (go)
            if (auto* s = go->GetComponent<Exercise3Syllab>()) out.push_back(s);
    return out;
}

// Centres the row on the word's x and puts each syllable at its left edge. Widths 1, 2 and 1
// around x = 10 total 4, so the syllables stand at 8, 9 and 11.
void Exercise3Word::PlaceSyllabs() {
    std::vector<Exercise3Syllab*> syllabs = Syllabs();
    float total = 0;
    for (auto* s : syllabs) total += s->TextWidth();
    vl::Vector3 at = transform()->position();
    float x = at.x - total / 2;
    for (auto* s : syllabs) {
        s->transform()->SetPosition(vl::Vector3(x, at.y - 0.01f, at.z - 0.1f));
        x += s->TextWidth();
    }
}

void Exercise3Word::OnSyllabMatched(std::string p_Syllab) { StartRoutine(HandleSyllabMatched(p_Syllab), "HandleSyllabMatched"); }

vl::Routine Exercise3Word::HandleSyllabMatched(std::string p_Syllab) {
    if (DEBUG) vl::Log::Info("Exercise3Word :: HandleSyllabMatched");
    CheckWordCompletion();
    auto* holder = GetComponentInChildren<ScriptHandleWordData>(true);
    if (matched) {
        if (DEBUG) vl::Log::Info("Exercise3Word :: HandleSyllabMatched :: Entire word matched");
        // The word is complete, so it stops listening to its syllables before the waits below.
        for (auto* s : Syllabs()) s->OnCacheDestroyed.RemoveAll(this);
        if (holder) {
            holder->SetWordData(m_WordData, false);
            vl::RoutineHandle reading = holder->StartRoutine(holder->ReadText(), "ReadText");
            // Waiting here delays OnWordMatched until the whole word has been read, plus the half
            // second below. Without a holder only that half second passes.
            co_await reading;
        }
        co_await vl::Wait(0.5f);
        OnWordMatched();
        co_return;
    }
    if (DEBUG) vl::Log::Info("Exercise3Word :: HandleSyllabMatched :: not Entire word matched, just syllab : " + p_Syllab);
    if (holder) {
        holder->SetWordData(std::make_shared<WordData>(p_Syllab, std::nullopt), false);
        // Started but not awaited, so OnWordMatched is raised while the syllable may still be
        // being read.
        holder->StartRoutine(holder->ReadText(), "ReadText");
    }
    OnWordMatched();
}

void Exercise3Word::CheckWordCompletion() {
    std::vector<Exercise3Syllab*> syllabs = Syllabs();
    // A word with no syllables is not complete. One whose syllables all lack a cache is matched as
    // soon as InitWithWordData ends, without OnWordMatched being raised.
    matched = !syllabs.empty();
    for (auto* s : syllabs) matched = matched && s->matched;
}

int Exercise3Word::OpenCaches() const {
    int n = 0;
    for (auto* s : Syllabs()) n += s->matched ? 0 : 1;
    return n;
}

void Exercise3Word::Glow() {
    for (auto* s : Syllabs()) s->Glow();
}
