#include "learner/WordDB.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "services/FileManager.h"

using namespace vl;

void WordDB::WriteXml(pugi::xml_node node) const {
    pugi::xml_node list = node.append_child("words");
    for (const auto& w : words) {
        if (w) w->WriteXml(list.append_child("item"));
    }
}

bool WordDB::ReadXml(const pugi::xml_node& node) {
    words.clear();
    for (pugi::xml_node item : node.child("words").children("item")) {
        auto w = std::make_shared<WordData>();
        if (!w->ReadXml(item)) return false;
        words.push_back(std::move(w));
    }
    return true;
}

std::shared_ptr<WordDB> WordDB::Load(const std::string& assetKey) {
    auto asset = Resources::LoadText(assetKey);
    if (!asset) {
        Log::Error("WordDB :: Load :: text asset " + assetKey + " not found");
        return nullptr;
    }
    std::string error;
    auto db = FileManager::DeserializeDataFromString<WordDB>(asset->text(), &error);
    if (!db) Log::Error("WordDB :: Load :: text asset " + assetKey + " does not read as a word database: " + error);
    return db;
}
