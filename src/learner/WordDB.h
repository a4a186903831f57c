#pragma once
// The word database: the build's "WordData" text asset, root "WordDB", a
// "words" list of "item" records.
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "learner/WordData.h"

class WordDB {
public:
    static constexpr const char* XML_ROOT = "WordDB";
    static constexpr const char* ASSET = "WordData";

    WordDataList words;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);

    // Reads the text asset; null, with the reason logged, when it is missing or does not read.
    static std::shared_ptr<WordDB> Load(const std::string& assetKey = ASSET);
};
