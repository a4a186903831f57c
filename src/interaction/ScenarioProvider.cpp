/*
 * Loads scenario files through the content manager, parses them and answers lookups by talk key
 * and language tag. There are two places for a file: the current one, replaced by each load, and
 * the kept map, which grows only on request. A lookup picks its file, then the group with the key,
 * then the variant with the tag, falling back to the default tag. The results are shared pointers
 * into the loaded data, so callers work on the same objects and not on copies.
 */
#include "interaction/ScenarioProvider.h"

#include "learner/WordText.h"
#include "platform/core/Log.h"
#include "platform/scene/Asset.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"

namespace {
// Hands out the pointer itself by reference, so that Shared can fill it and ResetForTests can
// empty it.
std::unique_ptr<ScenarioProvider>& Instance() {
    static std::unique_ptr<ScenarioProvider> instance;
    return instance;
}
}  // namespace

ScenarioProvider& ScenarioProvider::Shared() {
    auto& instance = Instance();
    if (!instance) instance.reset(new ScenarioProvider());
    return *instance;
}

// References obtained from Shared before this call dangle afterwards.
void ScenarioProvider::ResetForTests() { Instance().reset(); }

void ScenarioProvider::Verbose(const std::string& line) const {
    if (DEBUG) vl::Log::Info(line);
}

std::shared_ptr<ActionsData> ScenarioProvider::LoadActionRessourceFile(const std::string& p_fileName,
                                                                       bool keepInMemory) {
    Verbose("ScenarioProvider :: LoadActionRessourceFile : " + p_fileName + ". Keep in memory : " +
            (keepInMemory ? "True" : "False"));
    // A kept file is not read again, and keepInMemory is not looked at on this road: passing false
    // does not drop it.
    if (auto kept = actionFiles.find(p_fileName); kept != actionFiles.end()) {
        Verbose("ScenarioProvider :: LoadActionRessourceFile :: actionFiles Dictionary already Contains " + p_fileName);
        currentActionRessource = kept->second;
        return currentActionRessource;
    }
    Verbose("ScenarioProvider :: LoadActionRessourceFile :: Load from XML file...");
    auto text = ContentManager::Shared().Load<vl::TextAsset>(p_fileName);
    if (!text) {
        vl::Log::Error("ScenarioProvider :: LoadActionRessourceFile :: Cannot retrieve file " + p_fileName);
        // Cleared on failure, here and below, so that later lookups without a file name find
        // nothing.
        currentActionRessource = nullptr;
        return nullptr;
    }
    Verbose("ScenarioProvider :: LoadActionRessourceFile :: Deserialize...");
    std::string reason;
    auto data = FileManager::DeserializeDataFromString<ActionsData>(text->text(), &reason);
    if (!data) {
        vl::Log::Error("ScenarioProvider :: LoadActionRessourceFile :: Cannot read file " + p_fileName + " : " + reason);
        currentActionRessource = nullptr;
        return nullptr;
    }
    currentActionRessource = data;
    // Stored only after a successful parse, so the map holds no null entries from here. A file
    // that is not kept lives on as the current one until the next load.
    if (keepInMemory) actionFiles[p_fileName] = data;
    Verbose("ScenarioProvider :: LoadActionRessourceFile :: succeeded");
    return data;
}

void ScenarioProvider::UnloadActionRessourceFile(const std::string& p_fileName) {
    Verbose("ScenarioProvider :: UnloadActionRessourceFile : " + p_fileName);
    // Drops the map's share only. If the file is also the current one, it stays loaded and lookups
    // without a file name still find it.
    actionFiles.erase(p_fileName);
}

void ScenarioProvider::setCurrentScenarioTag(const std::string& p_tag) {
    Verbose("ScenarioProvider :: setCurrentScenarioTag : " + p_tag);
    currentScenarioTag = p_tag;
}

std::shared_ptr<Scenario> ScenarioProvider::SearchSpecificScenarioTag(const ScenarioData& p_ScenarioData,
                                                                      const std::string& p_tag) {
    // Only the variant's key is lowered; the tag is compared as given, so callers must pass it in
    // lower case. A key "FR" matches "fr", not "FR". Of several matches the first wins.
    for (const auto& s : p_ScenarioData.scenario)
        if (s && s->hasKey && WordText::Lower(s->Key) == p_tag) return s;
    return nullptr;
}

std::shared_ptr<Scenario> ScenarioProvider::GetScenarioItem(const std::string& p_scenarioName,
                                                            const std::string& p_fileName,
                                                            const std::string& p_scenarioTag) {
    if (p_scenarioName.empty()) {
        vl::Log::Error("ScenarioProvider :: GetScenarioItem called with a null or empty parameter p_actionName");
        return nullptr;
    }
    std::shared_ptr<ActionsData> source;
    // The order is current file, kept file, fresh load. A kept file is used without becoming
    // current.
    if (p_fileName.empty()) source = currentActionRessource;
    else if (auto kept = actionFiles.find(p_fileName); kept != actionFiles.end()) source = kept->second;
    else source = LoadActionRessourceFile(p_fileName, false);
    // An explicit tag serves this lookup only and leaves the current tag as it was.
    std::string tag = p_scenarioTag.empty() ? currentScenarioTag : p_scenarioTag;
    if (!source) {
        vl::Log::Error("ScenarioProvider :: GetActionItem :: null searchSource");
        return nullptr;
    }
    Verbose("ScenarioProvider :: GetActionItem :: Try to find key " + p_scenarioName + " with language : " + tag);
    for (const auto& group : source->Items) {
        // Talk keys are compared exactly, upper and lower case included, unlike the variants'
        // tags.
        if (!group || !group->hasKey || group->Key != p_scenarioName) continue;
        // The first group of that key decides, even when a later one has the tag.
        auto found = SearchSpecificScenarioTag(*group, tag);
        if (!found) {
            Verbose(std::string("ScenarioProvider :: GetActionItem :: Nothing found, try default language : ") +
                    defaultSenarioTag);
            // With tag "fr" and variants "en" and "default", the first search gives null and this
            // one finds "default". Without a default variant the result stays null.
            found = SearchSpecificScenarioTag(*group, defaultSenarioTag);
        }
        // Written into the shared object, because ScenarioPlayer::Skip compares this name with the
        // one it is asked to skip.
        if (found) found->Name = p_scenarioName;
        return found;
    }
    return nullptr;
}
