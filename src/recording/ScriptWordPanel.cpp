/*
 * Keeps the rows of the current child's gift words padded with blank rows, and adds a word once
 * the server has answered for it. CreateNewWord sends the lookup and starts a loader timeout; the
 * reply goes through JSONWordParser and ReadReply to AddWordToLetterBox, which saves the word,
 * inserts its row, scrolls and highlights. ignoreNextWordTimeOut links the timeout to the reply
 * handler, so a reply that comes after it is dropped. Start must run first, since it finds the
 * grid and records the rest position used for scrolling. A row's object name is its word, and
 * searching, playing and deleting rely on that.
 */
#include "recording/ScriptWordPanel.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "interaction/ScriptTooltip.h"
#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Http.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "recording/ScriptRecordManager.h"
#include "server/ConstantRequest.h"
#include "server/RequestManager.h"
#include "services/AppSettings.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/Utils.h"

using namespace vl;

VL_COMPONENT(ScriptWordPanel)
VL_COMPONENT(ScriptAddWordEntry)

void ScriptWordPanel::Describe(Describer<ScriptWordPanel>& d) {
    d.field("wordTemplate", &ScriptWordPanel::wordTemplate);
    d.field("emptyTemplate", &ScriptWordPanel::emptyTemplate);
    d.field("manager", &ScriptWordPanel::manager);
    d.field("tooltip", &ScriptWordPanel::tooltip);
    d.field("MIN_NUMBER", &ScriptWordPanel::MIN_NUMBER);
    d.message("CreateNewWord", &ScriptWordPanel::CreateNewWord);
}

namespace {

// Tells real rows from the two templates, which can share the same parent, and from rows already
// hidden for deletion.
bool IsRow(Transform* t, const GameObject* a, const GameObject* b) {
    GameObject* go = t->gameObject();
    return go->alive() && go->activeSelf() && go != a && go != b;
}

}  // namespace

// Rows are cloned beside the templates, so the container is a template's parent, the blank one's
// first; the panel's own transform is the fallback.
Transform* ScriptWordPanel::Rows() const {
    if (emptyTemplate && emptyTemplate->transform()->parent()) return emptyTemplate->transform()->parent();
    if (wordTemplate && wordTemplate->transform()->parent()) return wordTemplate->transform()->parent();
    return transform();
}

void ScriptWordPanel::Relayout() {
    if (list) list->Reposition();
}

void ScriptWordPanel::ShowLoader(bool on) {
    if (manager && manager->loader) manager->loader->SetActive(on);
}

void ScriptWordPanel::Start() {
    list = GetComponent<UIGrid>();
    if (KidDataPtr kid = AccountManager::Shared().CurrentKid(); kid && kid->state) {
        // Only words marked GIFT get a row. Blanks are added afterwards by CheckWordNumber, so
        // these words need no moving above them.
        for (const WordDataList* box : {&kid->state->WordBox(), &kid->state->LetterBox()})
            for (const auto& w : *box)
                if (w && w->from == WordData::GIFT && w->word) InsertWord(*w->word, false);
    }
    // Kept once as the rest position: PlacePanel adds its offset to this value, so successive
    // scrolls do not add up.
    if (Transform* scroll = transform()->parent()) panelPosition = scroll->localPosition();
    CheckWordNumber();
}

// An empty word makes a blank row. The result is the row's index only when newWord is true;
// otherwise, or when the needed template is not set, it is -1, which PlacePanel ignores.
int ScriptWordPanel::InsertWord(const std::string& word, bool newWord) {
    Transform* rows = Rows();
    GameObject* row = nullptr;
    if (!word.empty()) {
        if (!wordTemplate) return -1;
        row = Object::Instantiate(wordTemplate.get(), rows->gameObject());
        row->SetActive(true);
        row->SetName(word);
        Transform* wordChild = row->transform()->Find("Word");
        UILabel* label = wordChild ? wordChild->gameObject()->GetComponent<UILabel>() : row->GetComponentInChildren<UILabel>(true);
        if (label) label->text = word;
        bool waiting = false;
        if (KidDataPtr kid = AccountManager::Shared().CurrentKid(); kid && kid->state)
            for (const auto& w : kid->state->LetterBox()) waiting |= w && w->word == word;
        // A word still in the letter box shows EnveloppeOFF, any other EnveloppeON.
        // AddWordToLetterBox therefore stores the word before asking for its row.
        if (Transform* off = row->transform()->Find("EnveloppeOFF")) off->gameObject()->SetActive(waiting);
        if (Transform* on = row->transform()->Find("EnveloppeON")) on->gameObject()->SetActive(!waiting);
        if (auto* entry = row->GetComponent<ScriptAddWordEntry>()) entry->itemGrid = this;
        // Words stand above the blank rows.
        for (Transform* t : rows->children())
            if (t->gameObject() != row && IsRow(t, wordTemplate.get(), emptyTemplate.get()) && t->name() == kBlankName) {
                // Taking the first blank's place puts the new row after the existing words and
                // pushes the blanks down. Without a blank the row stays where it was created.
                row->transform()->SetSiblingIndex(t->GetSiblingIndex());
                break;
            }
    } else {
        if (!emptyTemplate) return -1;
        row = Object::Instantiate(emptyTemplate.get(), rows->gameObject());
        row->SetActive(true);
        row->SetName(kBlankName);
    }
    // The grid has to place the row before GetWordIndex, which reads the index from the row's
    // position.
    Relayout();
    return newWord ? GetWordIndex(row) : -1;
}

int ScriptWordPanel::GetWordIndex(GameObject* row) const {
    float cell = list ? list->cellHeight : 0.f;
    if (!row || cell <= 0) return -1;
    // The sign is dropped because rows may run downwards: y = -150 with cells of 50 gives index 3.
    return static_cast<int>(std::fabs(row->transform()->localPosition().y) / cell);
}

void ScriptWordPanel::CheckWordNumber() {
    Transform* rows = Rows();
    auto count = [&] {
        int n = 0;
        for (Transform* t : rows->children()) n += IsRow(t, wordTemplate.get(), emptyTemplate.get()) ? 1 : 0;
        return n;
    };
    int n = count();
    // Counting up n here, rather than counting the rows again, ends the loop even when no blank
    // template is set and InsertWord adds nothing.
    for (; n < MIN_NUMBER; ++n) InsertWord("", false);
    // Surplus is taken from blanks only, the last one first. With a minimum of 6, five words and
    // two blanks lose one blank, while eight words and no blank stay eight.
    for (int extra = n - MIN_NUMBER; extra > 0; --extra) {
        GameObject* blank = nullptr;
        for (Transform* t : rows->children())
            if (IsRow(t, wordTemplate.get(), emptyTemplate.get()) && t->name() == kBlankName) blank = t->gameObject();
        if (!blank) break;
        // Hiding the row makes IsRow skip it on the next pass, whether or not Destroy has taken
        // effect by then.
        blank->SetActive(false);
        Object::Destroy(blank);
    }
    Relayout();
}

void ScriptWordPanel::PlacePanel(int index) {
    if (index < 0 || !list) return;
    Transform* rows = Rows();
    int total = 0;
    for (Transform* t : rows->children()) total += IsRow(t, wordTemplate.get(), emptyTemplate.get()) ? 1 : 0;
    // Indexes below MIN_NUMBER scroll back to the top. With a minimum of 6 and 12 rows, index 11
    // gives min(11, 12 - 6 - 2) = 4 cells; with 7 rows the bound is -1 and is raised to 0.
    int offset = index < MIN_NUMBER ? 0 : std::max(0, std::min(index, total - MIN_NUMBER - 2));
    Transform* scroll = transform()->parent();
    if (!scroll) return;
    SpringPanel::Begin(scroll->gameObject(),
                       Vector3(panelPosition.x, panelPosition.y + static_cast<float>(offset) * list->cellHeight, 0), 5);
}

// Fades the row's background from green to white in 100 steps of 0.01 s; halfway the colour is
// about (0.5, 1, 0.5). Does nothing if the row or its Background sprite is not found.
Routine ScriptWordPanel::HighlighWord(std::string word) {
    UISprite* back = nullptr;
    for (Transform* t : Rows()->children())
        if (t->name() == word && t->gameObject()->activeSelf()) {
            if (Transform* b = t->Find("Background")) back = b->gameObject()->GetComponent<UISprite>();
            break;
        }
    if (!back) co_return;
    Ref<UISprite> sprite = back;
    float c = 0;
    sprite->color = Color(0, 1, 0, 1);
    for (int i = 0; i < 100; ++i) {
        co_await Wait(0.01f);
        // The row can be deleted during the wait, so the reference is tested again before each
        // use.
        if (!sprite) co_return;
        c += 0.01f;
        sprite->color = Color(c, 1, c, 1);
    }
    StopAllRoutines();
}

// Counting again after the removal fills the gap: with a minimum of 6, deleting one of six words
// brings in a blank.
void ScriptWordPanel::DeleteWord(GameObject* row) {
    if (row) {
        row->SetActive(false);
        Object::Destroy(row);
    }
    CheckWordNumber();
}

// Escaping keeps characters such as a slash or question mark in a typed word from changing the
// address's path or query.
std::string ScriptWordPanel::LookupAddress(const std::string& word, const std::string& token) {
    return ConstantRequest::URL_API() + "/words/" + AppSettings::LanguageSystemToString(AppSettings::defaultLanguage) +
           "/" + Http::EscapeURL(word) + "?token=" + Http::EscapeURL(token);
}

void ScriptWordPanel::CreateNewWord() {
    StartRoutine(SubmitLater(manager ? manager->currentWord : ""));
    ShowLoader(true);
    StartRoutine(LaunchLoaderTimeout(10));
}

// The word is taken by value so that the routine owns its copy and does not depend on the caller's
// string.
Routine ScriptWordPanel::SubmitLater(std::string word) {
    SubmitWord(word);
    co_return;
}

void ScriptWordPanel::SubmitWord(const std::string& word) {
    std::string url = LookupAddress(word, AccountManager::Shared().TokenAccount().value_or(""));
    // The address carries the sign-in token: it goes to the server only, never to the log.
    if (url.rfind("https://", 0) != 0) {
        Log::Error("ScriptWordPanel :: SubmitWord :: the server is not on https, no lookup");
        return;
    }
    // The reply comes later, when the panel may be gone; the callback then finds the reference
    // empty and does nothing.
    Ref<ScriptWordPanel> self = this;
    RequestManager::Shared().RequestCustom(url, "", false, std::string("application/xml"),
                                           [self](const ResponseRequest& r) {
                                               if (self) self->JSONWordParser(r);
                                           });
}

Routine ScriptWordPanel::LaunchLoaderTimeout(float timeOut) {
    co_await Wait(timeOut);
    // Marks the pending reply as too late. If it comes after 12 s with a limit of 10,
    // JSONWordParser drops it and clears the mark, so the following reply is read normally.
    ignoreNextWordTimeOut = true;
    ShowLoader(false);
    Log::Error("ScriptWordPanel :: Timeout");
}

WordDataPtr ScriptWordPanel::ReadReply(const std::string& text) {
    pugi::xml_document doc;
    std::string error;
    if (!FileManager::ParseDocument(text, doc, &error)) {
        Log::Warning("ScriptWordPanel :: the reply is not XML: " + error);
        return nullptr;
    }
    // This first parse only serves to tell the root element's name; the record itself is read from
    // the text again below.
    std::string root = doc.document_element().name();
    if (root == knockOut) {
        Log::Error("??");
        return nullptr;
    }
    if (root != "item") {
        Log::Warning("ScriptWordPanel :: the reply is neither \"item\" nor \"ko\"");
        return nullptr;
    }
    WordDataPtr word = FileManager::DeserializeDataFromString<WordData>(text, &error, "item");
    if (!word || !word->word || word->word->empty()) {
        // A record without a word would give a blank-named row and an empty letter-box word.
        Log::Warning("ScriptWordPanel :: the reply's record has no word, nothing added");
        return nullptr;
    }
    return word;
}

void ScriptWordPanel::JSONWordParser(const ResponseRequest& response) {
    if (ignoreNextWordTimeOut) {
        ignoreNextWordTimeOut = false;
        return;
    }
    // Cancels the loader timeout still waiting; left running, it would later mark the next reply
    // to be ignored. It must come before AddWordToLetterBox, whose highlight would otherwise be
    // stopped too.
    StopAllRoutines();
    ShowLoader(false);
    if (response.Error() && !response.Error()->empty()) {
        if (tooltip) tooltip->ShowText("addWord.offline");
        Log::Error("ScriptWordPanel :: " + *response.Error());
        return;
    }
    if (!response.Response() || response.Response()->empty()) return;
    if (WordDataPtr word = ReadReply(*response.Response())) AddWordToLetterBox(word);
}

void ScriptWordPanel::AddWordToLetterBox(const WordDataPtr& word) {
    KidDataPtr kid = AccountManager::Shared().CurrentKid();
    if (!word || !word->word || word->word->empty() || !kid || !kid->state) return;
    kid->state->LetterBox().push_back(word);
    kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    AccountManager::Shared().SaveUserData();
    // The index stays valid after CheckWordNumber, because the blanks it removes stand below the
    // new word.
    int index = InsertWord(*word->word, true);
    CheckWordNumber();
    PlacePanel(index);
    StartRoutine(HighlighWord(*word->word));
}

// ---- a row ----

void ScriptAddWordEntry::Describe(Describer<ScriptAddWordEntry>& d) {
    d.field("itemGrid", &ScriptAddWordEntry::itemGrid);
    d.message("PlayWord", &ScriptAddWordEntry::PlayWord);
    d.message("DeleteWord", &ScriptAddWordEntry::DeleteWord);
}

// The clip is looked up by the row's name and kept on the audio source, so later plays skip the
// load. A word without a clip stays silent.
void ScriptAddWordEntry::PlayWord() {
    auto* source = GetComponent<AudioSource>();
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    if (!source->clip) source->clip = ContentManager::Shared().Load<AudioClip>(name());
    if (!source->clip) return;
    StartRoutine(Utils::PlayAudioClip(Ref<AudioSource>(source), 1.0f));
}

void ScriptAddWordEntry::DeleteWord() {
    const std::string word = name();
    auto& accounts = AccountManager::Shared();
    if (KidDataPtr kid = accounts.CurrentKid(); kid && kid->state) {
        auto removeFirst = [&](WordDataList& box) {
            auto it = std::find_if(box.begin(), box.end(), [&](const WordDataPtr& w) { return w && w->word == word; });
            if (it == box.end()) return false;
            box.erase(it);
            return true;
        };
        // One entry goes per deletion, from the letter box if the word is there, otherwise from
        // the word box. A word present in both keeps its word box entry.
        if (!removeFirst(kid->state->LetterBox())) removeFirst(kid->state->WordBox());
        kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
        accounts.SaveUserData();
    }
    // One recording per word on the device: it goes only with the last child's word.
    auto all = accounts.GetAllWords();
    if (std::find(all.begin(), all.end(), word) == all.end())
        FileManager::DeleteAudioClip(ConstantPath::getParentsSoundPath(word, "wav"));
    // Left to the end because it destroys the row this component sits on. The panel also restores
    // the minimum number of rows, which the direct removal below does not.
    if (itemGrid) itemGrid->DeleteWord(gameObject());
    else {
        gameObject()->SetActive(false);
        Object::Destroy(gameObject());
    }
}
