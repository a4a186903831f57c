#pragma once
// The content manifest "manifest.xml": the downloadable packs per device,
// screen quality and language.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

struct ContentValueData {
    std::string url;
    int version = 0;
    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};

struct ContentLocalizedData {
    // Absent lists stay absent (std::nullopt) so a manifest is written back as it came.
    std::optional<std::vector<ContentValueData>> fr, es, en;
    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};

struct ContentDeviceData {
    std::optional<ContentLocalizedData> hd, normal;
    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};

struct ContentManifestData {
    static constexpr const char* XML_ROOT = "ContentManifestData";
    std::optional<ContentDeviceData> android, ios;
    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
