#pragma once
// The list, beside the word recording screen, of the words the parents gave
// the current child (a row each, at least MIN_NUMBER rows with blank ones),
// and the server lookup that turns a typed word into a word record.
#include <optional>
#include <string>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {
class UIGrid;
}  // namespace vl
class ResponseRequest;
class ScriptRecordManager;
class ScriptTooltip;

class ScriptWordPanel : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptWordPanel>& d);
    static inline const std::string knockOut = "ko";
    static constexpr const char* kBlankName = "ZZZZZ";

    vl::Ref<vl::GameObject> wordTemplate;
    vl::Ref<vl::GameObject> emptyTemplate;
    vl::Ref<ScriptRecordManager> manager;
    vl::Ref<ScriptTooltip> tooltip;
    vl::Ref<vl::UIGrid> list;
    int MIN_NUMBER = 6;
    vl::Vector3 panelPosition;
    bool ignoreNextWordTimeOut = false;

    void Start() override;

    void CreateNewWord();
    void SubmitWord(const std::string& word);
    void JSONWordParser(const ResponseRequest& response);
    void AddWordToLetterBox(const WordDataPtr& word);
    int InsertWord(const std::string& word, bool newWord);
    void CheckWordNumber();
    int GetWordIndex(vl::GameObject* row) const;
    void PlacePanel(int index);
    void DeleteWord(vl::GameObject* row);
    // The lookup address of a word: word and token escaped.
    static std::string LookupAddress(const std::string& word, const std::string& token);
    // The record of a reply, or null for "ko", a record without a word, or
    // anything that is not a record.
    static WordDataPtr ReadReply(const std::string& text);

private:
    vl::Routine LaunchLoaderTimeout(float timeOut);
    vl::Routine HighlighWord(std::string word);
    vl::Routine SubmitLater(std::string word);
    vl::Transform* Rows() const;
    void Relayout();
    void ShowLoader(bool on);
};

// A word row of the panel: listen to its word, or delete it.
class ScriptAddWordEntry : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptAddWordEntry>& d);

    vl::Ref<ScriptWordPanel> itemGrid;

    void PlayWord();
    void DeleteWord();
};
