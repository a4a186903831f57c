#pragma once
// What the three levels of exercise 1 share.
#include <memory>
#include <string>
#include <vector>

#include "exercises/framework/LevelManager.h"
#include "learner/WordData.h"

namespace exercise1 {
// The sparkle effect as a child of `at`, where it stands.
void Sparkles(const std::shared_ptr<vl::Template>& prefab, vl::GameObject* at);
// The word shown by an object's read-aloud holder (null without one).
WordDataPtr WordOf(vl::GameObject* go);
void ShowWord(vl::GameObject* go, const WordDataPtr& word);
// Draws one entry of the pool at random and takes it out.
WordDataPtr Draw(WordDataList& pool);
// Says the word's clip for a talk's event action and finishes the action; a
// talk whose word is not known yet finishes the action with a warning.
void SayWord(LevelBase& level, const std::shared_ptr<ActionData>& action, const std::string& word);
// The played word before the level has laid itself out.
std::string SelectedWordText();
// "Exercise1LevelN :: layout : object word, ...", so a kept input script can be checked against the seed.
void LogLayout(const std::string& level, const std::vector<vl::Ref<vl::GameObject>>& objects);
}  // namespace exercise1
