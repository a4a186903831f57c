#pragma once
// The owner of the device's back key (Escape on a desktop): it lives across
// scene loads and takes the key so that it has no effect of its own.
#include <string>

#include "platform/core/Component.h"

class HandleAndroidBack : public vl::Component {
public:
    static void Describe(vl::Describer<HandleAndroidBack>& d);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowChoicePopup() {}
    void eventBackClicked(std::string) {}

    static HandleAndroidBack* instance() { return instance_.get(); }

private:
    static inline vl::Ref<HandleAndroidBack> instance_;
};
