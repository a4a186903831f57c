#pragma once
// A scene's greeting: its talking character says a line shortly after the
// scene starts, with its talk animation.
#include <memory>

#include "interaction/ScriptAnimCharacter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class ScriptTalkOnStart : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptTalkOnStart>& d);

    vl::Ref<ScriptAnimCharacter> character;
    std::shared_ptr<vl::AudioClip> clip;
    float delay = 0.5f;

    void Start() override;

private:
    vl::Routine Greet();
};
