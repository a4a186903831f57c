#pragma once
// One language's texts: the entries of one text asset (root "LanguageData",
// repeated "ValuesData" elements with a "Key" attribute) and the table that
// lookups read.
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct LocalizedTextData {
    std::string key;
    std::string valueTxt;
};

class LanguageDataSpecific {
public:
    static constexpr const char* XML_ROOT = "LanguageData";

    std::vector<LocalizedTextData> dataList;
    std::optional<std::map<std::string, std::string>> data;

    // Adds the entries of another file; a key given twice keeps the later text,
    // so the game's own file can override the shared module file.
    void AddData(const LanguageDataSpecific* datas);
    void UpdateDictionnary(std::vector<LocalizedTextData>* p_DataList);
    const std::string* Find(const std::string& key) const;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};

struct LanguageData {
    std::map<std::string, std::shared_ptr<LanguageDataSpecific>> languages;
};
