/*
 * Deals words to scene objects and has them spoken, through the ScriptHandleWordData found on or
 * below an object. A level copies its word list, empties the copy with Draw, puts each result on
 * an object with ShowWord and can read it back with WordOf. The functions keep no state of their
 * own.
 */
#include "exercises/ex1/Exercise1Common.h"

#include "interaction/ScriptHandleWordData.h"
#include "learner/NameProvider.h"
#include "learner/WordProvider.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace exercise1 {

void Sparkles(const std::shared_ptr<vl::Template>& prefab, vl::GameObject* at) {
    if (!prefab || !at) return;
    vl::GameObject* fx = vl::Object::Instantiate(*prefab, at->transform()->position(), at);
    fx->transform()->SetPosition(at->transform()->position());
}

WordDataPtr WordOf(vl::GameObject* go) {
    auto* holder = go ? go->GetComponentInChildren<ScriptHandleWordData>(true) : nullptr;
    return holder ? holder->GetWordData() : nullptr;
}

void ShowWord(vl::GameObject* go, const WordDataPtr& word) {
    if (auto* holder = go ? go->GetComponentInChildren<ScriptHandleWordData>(true) : nullptr)
        holder->SetWordData(word, true);
}

// Taking the entry out means one entry is never dealt twice, though a pool holding a word twice
// can yield it twice. With four entries the index runs from 0 to 3, and an empty pool gives null,
// on which the levels hide the object.
WordDataPtr Draw(WordDataList& pool) {
    if (pool.empty()) return nullptr;
    int at = vl::Random::Int(0, static_cast<int>(pool.size()) - 1);
    WordDataPtr w = pool[static_cast<size_t>(at)];
    pool.erase(pool.begin() + at);
    return w;
}

void SayWord(LevelBase& level, const std::shared_ptr<ActionData>& action, const std::string& word) {
    if (word.empty()) {
        vl::Log::Warning(level.name() + " :: PlayEvent :: no word to say yet");
        action->isFinished = true;
        return;
    }
    // Without a NameProvider the word itself serves as the clip name.
    NameProvider* names = NameProvider::Shared();
    level.StartRoutine(level.WaitPlaySound(action, names ? names->GetAudioName(word) : word));
}

std::string SelectedWordText() {
    WordProvider* words = WordProvider::Shared();
    return words && words->wordSelected() ? words->wordSelected()->Text() : "";
}

void LogLayout(const std::string& level, const std::vector<vl::Ref<vl::GameObject>>& objects) {
    std::string line = level + " :: layout :";
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        WordDataPtr w = WordOf(objects[i].get());
        line += (i ? ", " : " ") + objects[i]->name() + " " + (w ? w->Text() : "-");
    }
    vl::Log::Info(line);
}

}  // namespace exercise1
