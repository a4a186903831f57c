#pragma once
// One letter or sound cell of a game's detail view: bright when the current
// child has played it, faded otherwise. It reads the save each time it shows.
#include <string>

#include "learner/WordProgressArrowEx.h"
#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

VL_ENUM_NAMES(WordExercise, {"GameSoundsAndLetters", WordExercise::GameSoundsAndLetters},
              {"GameTracingLetters", WordExercise::GameTracingLetters},
              {"GameInitialSounds", WordExercise::GameInitialSounds},
              {"GameWordsThatRhyme", WordExercise::GameWordsThatRhyme},
              {"GameLearnToBlend", WordExercise::GameLearnToBlend},
              {"GameShortToLongVowels", WordExercise::GameShortToLongVowels},
              {"GameWordsFactory", WordExercise::GameWordsFactory},
              {"GameSightWords", WordExercise::GameSightWords},
              {"GameStartingToRead", WordExercise::GameStartingToRead})

class DashboardLetterProgressionItem : public vl::Component {
public:
    static void Describe(vl::Describer<DashboardLetterProgressionItem>& d);
    WordExercise exercise = WordExercise::GameSoundsAndLetters;
    std::string subject;
    bool showBigAndSmallLetters = false;
    bool toUpper = false;

    void OnEnable() override;
    // The text a cell shows for a subject.
    static std::string DisplayText(const std::string& subject, bool showBigAndSmallLetters);
    bool played() const { return played_; }

private:
    bool played_ = false;
};
