#pragma once
// Once per installation, when the device really reaches the internet and a
// parent is signed in, uploads every word recording the parents made.
// AudioLoader and TestLit load and play recordings to try them out.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace vl {
class AudioClip;
class AudioSource;
class HttpTransfer;
}  // namespace vl
class ResponseRequest;

class FirstConnexion : public vl::Component {
public:
    static void Describe(vl::Describer<FirstConnexion>& d);
    static constexpr const char* kPreference = "FirstTimePlaying";
    static constexpr const char* kMarker = "schema.org/WebPage";

    void Start() override;
    // The first 80 characters of the page when its status is 200 to 298; "" otherwise.
    static std::string GetHtmlFromUri(const vl::HttpTransfer& answer);
    // What follows the probe's answer.
    void OnProbe(const std::string& html);
    static void RequestComplete(const ResponseRequest& response);

private:
    std::shared_ptr<vl::HttpTransfer> probe_;
};

class AudioLoader : public vl::Component {
public:
    static void Describe(vl::Describer<AudioLoader>& d);

    std::shared_ptr<vl::AudioClip> finalClip;
    bool finished = false;

    // The parents' recording of `fileName` (named by the recordings' rule).
    vl::Routine LoadAudioClip(std::string fileName);
};

class TestLit : public vl::Component {
public:
    static void Describe(vl::Describer<TestLit>& d);

    vl::Ref<vl::AudioSource> audioLoad;

    vl::Routine PlaySound();
    void PlayAgain();
};
