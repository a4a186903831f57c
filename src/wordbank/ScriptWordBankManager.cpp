/*
 * Shows the child's word box as pages of pooled labels. Start builds the letter tiles, sorts the
 * box and shows the first page. From then on a change of letter goes through CheckLetter, which
 * refilters wordBank into wordBankFiltered and returns to page 0, while the page buttons only move
 * pageNumber over the same filtered list. A tapped label hands its word to WordProvider and swaps
 * the wheel for the time line, and CancelSelectWord reverses that swap. Filtering must come before
 * paging, since pages are cut from the filtered list.
 */
#include "wordbank/ScriptWordBankManager.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "interaction/ScriptHandleWordData.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Template.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "services/Utilities.h"
#include "wordbank/LeftPageExampleWord.h"
#include "wordbank/WordProgressArrow.h"

VL_COMPONENT(ScriptWordBankManager)

namespace {
// Name of the child looked up under each label; a label without such a child simply shows no
// marker.
constexpr const char* kCoinMarker = "PieceContainer";
}

void ScriptWordBankManager::Describe(vl::Describer<ScriptWordBankManager>& d) {
    d.field("fadeTime", &ScriptWordBankManager::fadeTime);
    d.field("letterWheel", &ScriptWordBankManager::letterWheel);
    d.field("wordContainer", &ScriptWordBankManager::wordContainer);
    d.field("letterModel", &ScriptWordBankManager::letterModel);
    d.field("letterContainer", &ScriptWordBankManager::letterContainer);
    d.field("labelModel", &ScriptWordBankManager::labelModel);
    d.field("wordCountPerPage", &ScriptWordBankManager::wordCountPerPage);
    d.field("pageDisplay", &ScriptWordBankManager::pageDisplay);
    d.field("pageDisplayPlusOne", &ScriptWordBankManager::pageDisplayPlusOne);
    d.field("endObjectsToFade", &ScriptWordBankManager::endObjectsToFade);
    d.field("labelEndPosition", &ScriptWordBankManager::labelEndPosition);
    d.field("selectedWordPos", &ScriptWordBankManager::selectedWordPos);
    d.field("leftPageExampleWord", &ScriptWordBankManager::leftPageExampleWord);
    d.field("nextPageButton", &ScriptWordBankManager::nextPageButton);
    d.field("previousPageButton", &ScriptWordBankManager::previousPageButton);
    d.field("WordTimeLine", &ScriptWordBankManager::WordTimeLine);
    d.message("ShowNextPage", &ScriptWordBankManager::ShowNextPage);
    d.message("ShowPreviousPage", &ScriptWordBankManager::ShowPreviousPage);
    d.message("UseWord", &ScriptWordBankManager::UseWord);
    d.message("CheckLetter", &ScriptWordBankManager::CheckLetter);
    d.message("OnLetterTap", &ScriptWordBankManager::OnLetterTap);
    d.message("CancelSelectWord", &ScriptWordBankManager::CancelSelectWord);
    d.message("AnimEtiquettes", &ScriptWordBankManager::AnimEtiquettes);
}

void ScriptWordBankManager::Start() {
    KidState* state = CurrentKidAccess::State();
    vl::Log::Info(std::string("Current kid null : ") + (state ? "False" : "True"));
    vl::Log::Info("Current kid wordcount : " + std::to_string(state ? state->WordBox().size() : 0));

    if (WordTimeLine) {
        WordTimeLine->SetActive(false);
        if (auto* arrow = WordTimeLine->GetComponent<WordProgressArrow>()) {
            arrow->timeLineBack.Add(this, &ScriptWordBankManager::CancelSelectWord);
            subscribed_ = arrow;
        }
    }
    if (letterWheel) letterWheel->onDragFinished.Add(this, &ScriptWordBankManager::CheckLetter);

    if (letterContainer && letterModel) {
        // Tiles are created in the order of kFilterLetters, the same string that CheckLetter
        // indexes. Their object names matter too: FindWheelEnds looks up the first and last tile
        // as "*" and "z".
        for (const char* c = kFilterLetters; *c; ++c) {
            std::string letter(1, *c);
            vl::GameObject* go = vl::Object::Instantiate(*letterModel, letterContainer.get());
            go->SetName(letter);
            // The tile's button sends its message to this object, where OnLetterTap is registered
            // to receive it.
            if (auto* button = go->GetComponent<vl::UIButtonMessage>()) button->target = gameObject();
            std::string text = WordText::Upper(letter) + WordText::Lower(letter);
            for (auto* l : go->GetComponentsInChildren<vl::UILabel>(true)) l->SetText(text);
            for (auto* t : go->GetComponentsInChildren<vl::TextMesh>(true)) t->text = text;
        }
        if (auto* grid = letterContainer->GetComponent<vl::UIGrid>()) grid->Reposition();
    }
    StartRoutine(FindWheelEnds(), "FindWheelEnds");

    emptyLabels.clear();
    wordBankFiltered.clear();
    // Points at the state's own list, not at a copy: the sort below reorders the child's box
    // itself, and the pointer is good only as long as that state lives.
    wordBank = state ? &state->WordBox() : nullptr;
    if (wordBank)
        std::stable_sort(wordBank->begin(), wordBank->end(), [](const WordDataPtr& a, const WordDataPtr& b) {
            // Null entries sort first: a null comes before a word, and two nulls count as equal.
            // This keeps the ordering consistent, as the sort requires, and avoids dereferencing a
            // null. FilterWordBank later skips them.
            if (!a || !b) return static_cast<bool>(b);
            return a->CompareTo(*b) < 0;
        });
    FilterWordBank();
    ShowWordPage(0);
    UpdatePageButton();
    ShowWonCoins();
    // Zero time: the objects start hidden at once, with no visible fade.
    SetFadeObjects(false, 0.f);
}

void ScriptWordBankManager::OnDestroy() {
    if (auto* arrow = subscribed_.get()) arrow->timeLineBack.Remove(this, &ScriptWordBankManager::CancelSelectWord);
    subscribed_ = nullptr;
}

vl::Routine ScriptWordBankManager::FindWheelEnds() {
    // The tiles are measured at the end of the frame, once the grid has had the chance to place
    // them. LetterIndex needs both ends to turn a wheel position into a letter.
    co_await vl::EndOfFrame();
    if (!letterContainer) co_return;
    if (auto* first = Utilities::GetChildByName(letterContainer.get(), "*"))
        targetPosBegin = first->transform()->localPosition();
    // The wheel moves opposite to its tiles, so the last tile's offset is negated to give the
    // wheel position that selects it.
    if (auto* last = Utilities::GetChildByName(letterContainer.get(), "z"))
        targetPosEnd = last->transform()->localPosition() * -1.f;
}

// Splits accented characters into a base letter and combining marks, then copies everything except
// the marks: "é" becomes "e" plus an acute accent, and only "e" is kept. Letter case is left
// alone, so "É" gives "E".
std::string ScriptWordBankManager::RemoveDiacritics(const std::string& text) {
    utf8proc_uint8_t* out = nullptr;
    // With NULLTERM the length argument is ignored and reading stops at the first zero byte. The
    // library allocates the result, which the caller has to free.
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str()), 0, &out,
                                      static_cast<utf8proc_option_t>(UTF8PROC_NULLTERM | UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
    // Text that is not valid UTF-8 makes the call fail with a negative count, and the input is
    // returned unchanged.
    if (n < 0 || !out) return text;
    std::string decomposed(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
    std::free(out);
    std::string kept;
    utf8proc_ssize_t i = 0;
    while (i < n) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t len = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(decomposed.data()) + i, n - i, &cp);
        // A byte that cannot be decoded is copied as it is and stepped over by one, so the loop
        // always advances.
        if (len <= 0) {
            kept += decomposed[static_cast<size_t>(i)];
            ++i;
            continue;
        }
        if (utf8proc_category(cp) != UTF8PROC_CATEGORY_MN) kept.append(decomposed, static_cast<size_t>(i), static_cast<size_t>(len));
        i += len;
    }
    return kept;
}

void ScriptWordBankManager::FilterWordBank() {
    wordBankFiltered.clear();
    if (!wordBank) return;
    for (const WordDataPtr& w : *wordBank) {
        if (!w) continue;
        if (filterLetter == "*") {
            wordBankFiltered.push_back(w);
            continue;
        }
        // An explicit start value wins over the first character of the word.
        std::string key = w->start ? *w->start : WordText::CharacterAt(w->word.value_or(""), 0);
        // A word with no text at all has no initial: it is listed under the star only.
        if (key.empty()) continue;
        key = RemoveDiacritics(key);
        // The whole key is compared in both cases, so with the filter "e" the keys "e", "E" and
        // "é" all match, the last one once its accent is gone.
        if (key == WordText::Upper(filterLetter) || key == WordText::Lower(filterLetter)) wordBankFiltered.push_back(w);
    }
}

// Puts the shown labels back in the pool before drawing the new page, so that they are reused
// instead of new ones being created. Each page is a double page of the book: page 0 is numbered 1
// and 2, page 3 is numbered 7 and 8.
void ScriptWordBankManager::ShowWordPage(int page) {
    if (pageDisplay) pageDisplay->text = std::to_string(2 * page + 1);
    if (pageDisplayPlusOne) pageDisplayPlusOne->text = std::to_string(2 * page + 2);
    for (vl::GameObject* label : ShownLabels()) FreeEmptyLabelInstance(label);
    pageNumber = page;
    int per = std::max(1, wordCountPerPage);
    WordDataList words;
    // With 14 words to a page and 20 filtered words, page 1 covers indexes 14 to 19 and shows six
    // labels. A negative page gives an empty range.
    for (size_t i = static_cast<size_t>(std::max(0, page * per));
         i < wordBankFiltered.size() && i < static_cast<size_t>(std::max(0, page * per + per)); ++i)
        words.push_back(wordBankFiltered[i]);
    ShowWords(words);
    UpdatePageButton();
    ShowWonCoins();
}

void ScriptWordBankManager::ShowWords(const WordDataList& words) {
    for (const WordDataPtr& w : words) {
        vl::GameObject* label = GetEmptyLabelInstance();
        if (!label) break;
        if (auto* holder = label->GetComponent<ScriptHandleWordData>()) holder->SetWordData(w, true);
        label->SetName(w->word.value_or(""));
        // The grid lays its children out in their order: a label taken back from
        // the pool goes after those already shown.
        label->transform()->SetAsLastSibling();
    }
    if (wordContainer) wordContainer->Reposition();
}

// Takes the oldest label in the pool, dropping references whose object is gone, and instantiates
// the template only when none is left. The label comes back active, which is what makes
// ShownLabels count it. Null means that there is neither a pooled label nor a template and
// container to make one.
vl::GameObject* ScriptWordBankManager::GetEmptyLabelInstance() {
    vl::GameObject* label = nullptr;
    while (!emptyLabels.empty() && !label) {
        label = emptyLabels.front().get();
        emptyLabels.erase(emptyLabels.begin());
    }
    if (!label) {
        if (!labelModel || !wordContainer) {
            vl::Log::Error("ScriptWordBankManager :: GetEmptyLabelInstance :: no label template or container");
            return nullptr;
        }
        label = vl::Object::Instantiate(*labelModel, wordContainer->gameObject());
        if (auto* button = label->GetComponent<vl::UIButtonMessage>()) button->target = gameObject();
    }
    label->SetActive(true);
    return label;
}

void ScriptWordBankManager::FreeEmptyLabelInstance(vl::GameObject* label) {
    if (!label) return;
    label->SetActive(false);
    // A label must not enter the pool twice, or two words of one page would be given the same
    // label.
    for (const auto& pooled : emptyLabels)
        if (pooled.get() == label) return;
    emptyLabels.emplace_back(label);
}

std::vector<vl::GameObject*> ScriptWordBankManager::AllLabels() const {
    std::vector<vl::GameObject*> out;
    if (!wordContainer) return out;
    // The word holder is what tells a label from other children of the container. Hidden labels
    // are included, pooled ones among them.
    for (vl::Transform* t : wordContainer->transform()->children())
        if (t->gameObject()->alive() && t->gameObject()->GetComponent<ScriptHandleWordData>()) out.push_back(t->gameObject());
    return out;
}

std::vector<vl::GameObject*> ScriptWordBankManager::ShownLabels() const {
    std::vector<vl::GameObject*> out;
    for (vl::GameObject* g : AllLabels())
        if (g->activeSelf()) out.push_back(g);
    return out;
}

void ScriptWordBankManager::UpdatePageButton() {
    int per = std::max(1, wordCountPerPage);
    // Index of the last page: 29 words at 14 a page give 28 / 14 = 2, so pages 0 to 2. An empty
    // list gives -1 / 14, which truncates to 0, and the next button stays hidden.
    int last = (static_cast<int>(wordBankFiltered.size()) - 1) / per;
    if (previousPageButton) previousPageButton->SetActive(pageNumber > 0);
    if (nextPageButton) nextPageButton->SetActive(pageNumber < last);
}

void ScriptWordBankManager::ShowWonCoins() {
    for (vl::GameObject* label : AllLabels()) {
        vl::GameObject* marker = Utilities::GetChildByName(label, kCoinMarker);
        auto* holder = label->GetComponent<ScriptHandleWordData>();
        // The marker is shown for words not yet finished, and hidden on a label that has no word.
        if (marker) marker->SetActive(holder && holder->wordData && !holder->wordData->isFinished());
    }
}

void ScriptWordBankManager::ShowWonCoins(bool active) {
    for (vl::GameObject* label : AllLabels())
        if (vl::GameObject* marker = Utilities::GetChildByName(label, kCoinMarker)) marker->SetActive(active);
}

int ScriptWordBankManager::LetterIndex(float y, float begin, float end) {
    float span = end - begin;
    // A wheel whose first and last letters coincide has nothing to choose from but the star.
    if (!(std::fabs(span) > 1e-6f)) return 0;
    // The wheel's travel is divided into 26 equal steps. With begin 0 and end 260, a position of
    // 33 gives 3.3, rounded to 3, which is the letter "c".
    float at = std::nearbyint((y - begin) / span * static_cast<float>(kLetterCount - 1));
    // Written as a negated test so that a NaN, which fails every comparison, also falls back to
    // the star.
    if (!(at >= 0.f)) return 0;
    return static_cast<int>(std::min(at, static_cast<float>(kLetterCount - 1)));
}

void ScriptWordBankManager::CheckLetter() {
    if (!letterWheel) return;
    vl::Vector3 y = letterWheel->transform()->localPosition();
    // While the spring is running, the position it is heading for counts, not the one the wheel is
    // passing through.
    if (auto* spring = letterWheel->GetComponent<vl::SpringPanel>(); spring && spring->enabled()) y = spring->target;
    int index = LetterIndex(y.y, targetPosBegin.y, targetPosEnd.y);
    filterLetter = std::string(1, kFilterLetters[index]);
    // A wheel let go on the letter already shown leaves the book on its current page.
    if (filterLetter == previousFilterLetter) return;
    previousFilterLetter = filterLetter;
    FilterWordBank();
    ShowWordPage(0);
    if (leftPageExampleWord) leftPageExampleWord->SetCurrentLetter(filterLetter);
}

void ScriptWordBankManager::OnLetterTap(vl::Value letter) {
    vl::GameObject* tile = letter.AsGameObject();
    if (!letterWheel || !tile) return;
    // A tapped letter turns the wheel to itself, as a drag let go there would.
    vl::Vector3 at = letterWheel->transform()->localPosition();
    // A tile at y = -120 is reached by moving the wheel to 120. CheckLetter can follow at once,
    // because it reads the spring's target and need not wait for the movement.
    vl::SpringPanel::Begin(letterWheel->gameObject(), {at.x, -tile->transform()->localPosition().y, at.z}, letterWheel->springStrength);
    CheckLetter();
}

// Neither method checks the bounds; they count on UpdatePageButton hiding the buttons at both ends
// of the list.
void ScriptWordBankManager::ShowNextPage() { ShowWordPage(pageNumber + 1); }
void ScriptWordBankManager::ShowPreviousPage() { ShowWordPage(pageNumber - 1); }

void ScriptWordBankManager::UseWord(vl::Value label) {
    vl::GameObject* go = label.AsGameObject();
    auto* holder = go ? go->GetComponent<ScriptHandleWordData>() : nullptr;
    if (!holder || !holder->wordData) {
        vl::Log::Warning("ScriptWordBankManager :: UseWord :: the label has no word");
        return;
    }
    ShowWonCoins(false);
    currentWord = holder->wordData;
    // Selected before the time line is activated, so that the word is already in place when the
    // time line appears.
    if (WordProvider* words = WordProvider::Shared()) words->SetWordSelected(currentWord);
    AnimateUseWord();
}

void ScriptWordBankManager::SetFadeObjects(bool shown, float time) {
    for (const auto& go : endObjectsToFade) {
        if (!go) continue;
        // The collider follows the fade, so that an invisible object does not catch taps.
        if (auto* c = go->GetComponent<vl::Collider>()) c->SetEnabled(shown);
        vl::Tween::FadeTo(go.get(), shown ? 1.f : 0.f, time);
    }
}

vl::GameObject* ScriptWordBankManager::Wheel() const {
    if (!letterWheel) return nullptr;
    // The wheel is an overlay: it would be drawn over the time line and turn
    // behind it, so it steps aside, with its rail (the scroll view's parent).
    vl::GameObject* view = letterWheel->gameObject();
    return view->parentObject() ? view->parentObject() : view;
}

void ScriptWordBankManager::AnimateUseWord() {
    SetFadeObjects(true, fadeTime);
    if (vl::GameObject* wheel = Wheel()) wheel->SetActive(false);
    if (WordTimeLine) WordTimeLine->SetActive(true);
}

// Undoes UseWord: the selection is cleared, the wheel returns, and the markers are worked out
// again from each word's progress, as UseWord had hidden them all.
void ScriptWordBankManager::CancelSelectWord() {
    SetFadeObjects(false, fadeTime);
    if (WordProvider* words = WordProvider::Shared()) words->SetWordSelected(nullptr);
    if (WordTimeLine) WordTimeLine->SetActive(false);
    if (vl::GameObject* wheel = Wheel()) wheel->SetActive(true);
    ShowWonCoins();
}

vl::Routine ScriptWordBankManager::AnimEtiquettes() {
    co_await vl::EndOfFrame();
    co_await vl::EndOfFrame();
    // Ends any pop still running from an earlier call, so that two scale tweens do not pull at the
    // same label.
    vl::Tween::StopByName("popWord");
    float delay = 0.f;
    for (vl::GameObject* label : ShownLabels()) {
        label->transform()->SetLocalScale(vl::Vector3(0.9f, 0.9f, 0.9f));
        vl::Tween::ScaleTo(label, vl::Vector3(1, 1, 1), 0.5f).Ease(vl::Ease::OutBack).Name("popWord").Delay(delay);
        // Each label starts 0.015 s after the one before: on a full page of 14 the last starts at
        // 0.195 s and settles at 0.695 s.
        delay += 0.015f;
    }
}
