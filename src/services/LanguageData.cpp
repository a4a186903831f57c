/*
 * Reads text entries into a list and serves them from a table. ReadXml fills only dataList and
 * Find looks only in data, so UpdateDictionnary has to run between them.
 */
#include "services/LanguageData.h"

void LanguageDataSpecific::AddData(const LanguageDataSpecific* datas) {
    if (!datas) return;
    // Works on a copy, because UpdateDictionnary empties the list it is given. Table entries go in
    // last and so win over list entries with the same key.
    std::vector<LocalizedTextData> entries = datas->dataList;
    if (datas->data)
        for (const auto& [k, v] : *datas->data) entries.push_back({k, v});
    UpdateDictionnary(&entries);
}

void LanguageDataSpecific::UpdateDictionnary(std::vector<LocalizedTextData>* p_DataList) {
    if (!p_DataList) return;
    if (!data) data.emplace();
    for (auto& e : *p_DataList) (*data)[e.key] = e.valueTxt;
    p_DataList->clear();
}

// The pointer leads into the table, so it must not outlive it.
const std::string* LanguageDataSpecific::Find(const std::string& key) const {
    if (!data) return nullptr;
    auto it = data->find(key);
    return it == data->end() ? nullptr : &it->second;
}

void LanguageDataSpecific::WriteXml(pugi::xml_node node) const {
    for (const auto& e : dataList) {
        pugi::xml_node v = node.append_child("ValuesData");
        v.append_attribute("Key") = e.key.c_str();
        v.text().set(e.valueTxt.c_str());
    }
}

bool LanguageDataSpecific::ReadXml(const pugi::xml_node& node) {
    for (pugi::xml_node v : node.children("ValuesData"))
        dataList.push_back({v.attribute("Key").value(), v.text().get()});
    return true;
}
