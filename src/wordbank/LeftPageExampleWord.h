#pragma once
// The book's left page: the chosen letter in both cases with an illustrated
// example word, read aloud on a tap ("B", "comme", "bateau"); a cover while
// every word is shown.
#include <string>

#include "platform/core/Component.h"

namespace vl {
class Renderer;
class TextMesh;
}  // namespace vl

class LeftPageExampleWord : public vl::Component {
public:
    static void Describe(vl::Describer<LeftPageExampleWord>& d);

    vl::Ref<vl::Renderer> imgWord;
    vl::Ref<vl::TextMesh> txtLetters;
    vl::Ref<vl::TextMesh> txtWord;
    vl::Ref<vl::GameObject> coverImage;
    vl::Ref<vl::TextMesh> currentLabel;
    std::string currentLetter;

    void Start() override;
    bool IsLetter() const;
    void SetCurrentLetter(const std::string& pLetter);
    std::string GetWordOfCurrentLetter() const;
    static std::string ExampleWord(const std::string& letter);
    void OnTouch();
    float PlaySound(const std::string& Sound);

private:
    vl::Routine ReadLetter();
};
