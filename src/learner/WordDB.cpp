/*
 * Turns the word database into XML and back. Load gets the asset's text from ContentManager and
 * passes it to FileManager to build a WordDB, while ReadXml and WriteXml handle the "words" list
 * and leave the fields of an item to WordData.
 */
#include "learner/WordDB.h"

#include <cstring>

#include "platform/core/Log.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"

using namespace vl;

void WordDB::WriteXml(pugi::xml_node node) const {
    pugi::xml_node list = node.append_child("words");
    for (const auto& w : words) {
        // Null entries are skipped, so reading the output back can give a shorter list.
        if (w) w->WriteXml(list.append_child("item"));
    }
}

bool WordDB::ReadXml(const pugi::xml_node& node) {
    words.clear();
    for (pugi::xml_node item : node.child("words").children("item")) {
        auto w = std::make_shared<WordData>();
        w->ReadXml(item);
        // The word rules expect these on every record: say which record lacks what, once.
        std::string missing;
        // Collects the absent names into one text: without start and vowels it becomes "start,
        // vowels".
        auto need = [&](bool present, const char* name) {
            if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
        };
        need(w->word.has_value(), "word");
        need(w->start.has_value(), "start");
        need(w->syllabs.has_value(), "syllabs");
        need(w->vowels.has_value(), "vowels");
        // An incomplete record is only reported, then kept. Its number is zero-based, as
        // words.size() is taken before the push_back.
        if (!missing.empty())
            Log::Warning("WordDB :: record " + std::to_string(words.size()) + (w->word ? " (" + *w->word + ")" : "") +
                         " has no " + missing);
        words.push_back(std::move(w));
    }
    return true;
}

std::shared_ptr<WordDB> WordDB::Load(const std::string& assetKey) {
    auto asset = ContentManager::Shared().Load<TextAsset>(assetKey);
    if (!asset) {
        Log::Error("WordDB :: Load :: text asset " + assetKey + " not found");
        return nullptr;
    }
    std::string error;
    auto db = FileManager::DeserializeDataFromString<WordDB>(asset->text(), &error);
    if (!db) Log::Error("WordDB :: Load :: text asset " + assetKey + " does not read as a word database: " + error);
    return db;
}
