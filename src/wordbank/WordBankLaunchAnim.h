#pragma once
// The book's entrance clip, stopped when the child has no word to show.
#include "platform/core/Component.h"

class WordBankLaunchAnim : public vl::Component {
public:
    static void Describe(vl::Describer<WordBankLaunchAnim>& d);
    void Start() override;
};
