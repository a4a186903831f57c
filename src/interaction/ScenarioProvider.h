#pragma once
// The process-wide keeper of the running exercise's scenario file: loads it
// by name and finds a talk in it by key and language tag. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "interaction/ActionsData.h"

class ScenarioProvider {
public:
    static ScenarioProvider& Shared();

    // Loads the file and makes it current. A file that is missing or does not
    // read leaves no current file: its talks are then absent and end at once,
    // never an earlier exercise's talks under the same keys.
    std::shared_ptr<ActionsData> LoadActionRessourceFile(const std::string& p_fileName, bool keepInMemory);
    void UnloadActionRessourceFile(const std::string& p_fileName);
    // The talk of that key in the file (empty: the current file) for the tag (empty: the current tag), or null.
    std::shared_ptr<Scenario> GetScenarioItem(const std::string& p_scenarioName, const std::string& p_fileName,
                                              const std::string& p_scenarioTag);
    void setCurrentScenarioTag(const std::string& p_tag);

    static constexpr const char* defaultSenarioTag = "default";
    std::string currentScenarioTag = defaultSenarioTag;
    std::shared_ptr<ActionsData> currentActionRessource;
    std::map<std::string, std::shared_ptr<ActionsData>> actionFiles;
    bool DEBUG = false;

    // Tests: the next Shared() starts afresh.
    static void ResetForTests();

private:
    ScenarioProvider() = default;
    std::shared_ptr<Scenario> SearchSpecificScenarioTag(const ScenarioData& p_ScenarioData, const std::string& p_tag);
    void Verbose(const std::string& line) const;
};
