#pragma once
// A prompt chosen by the number of words the child bought: the first
// predicate whose count matches sends its clip to the speaker; the additional
// one then names the child in the recorded (or spoken) first name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

struct WordBoxNbPredicate {
    int compareValue = 0;
    std::shared_ptr<vl::AudioClip> validParam;
};

class WordBoxSendMessage : public vl::Component {
public:
    static void Describe(vl::Describer<WordBoxSendMessage>& d);
    static constexpr float kNameTimeout = 2.f;

    vl::Ref<vl::GameObject> target;
    std::string message;
    std::shared_ptr<vl::AudioClip> defaultParam;
    std::vector<WordBoxNbPredicate> predicates;
    std::optional<WordBoxNbPredicate> additionnalPredicate;

    void Start() override { Speak(); }
    void Speak();

private:
    vl::Routine SayName(float after);
};
