#pragma once
// What levels 1 to 3 of exercise 4 share: the intro's end (or its skip)
// switches the level and the host's collider on, a tap on the host skips the
// intro or asks for advice, and the talks' "syllab" event says the sound.
#include <memory>
#include <string>

#include "exercises/ex4/Exercise4Manager.h"
#include "exercises/framework/ExerciseLevel.h"

class Exercise4Level : public HostedLevel<Exercise4Manager> {
public:
    static void Describe(vl::Describer<Exercise4Level>& d);

    // "syllab" says the chosen sound; other events finish at once.
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;

protected:
    // The chosen sound (empty, with an error naming `caller`, when none).
    std::string ChosenSound(const char* caller) const;
};

namespace exercise4 {
// The word holds the sound by its sound list (the places' rule).
bool ListsSound(const WordData& word, const std::string& sound);
// The word's text shows the sound's letters (the glass's rule).
bool ShowsSound(const WordData& word, const std::string& sound);
// The sticker's word shown with the sound in green (only its first
// occurrence, or all), and its read clip played.
void ShowWithGreenSound(vl::GameObject* sticker, const std::string& sound, bool firstOnly, const std::string& readClip);
}  // namespace exercise4
