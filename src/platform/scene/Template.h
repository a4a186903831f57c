#pragma once
// An object template ("Prefabs/Name" is assets/Prefabs/Name.json): one object
// tree in the scene file format, copied by Object::Instantiate.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Asset.h"

namespace vl {

class GameObject;

class Template : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<Template> LoadFile(const std::string& path);
    // A template made from data (tests, generated content). `name` names its file in errors.
    static std::shared_ptr<Template> FromJson(nlohmann::json root, std::string name);

    // The root object node.
    const nlohmann::json& root() const { return root_; }
    // The file it came from, for error messages.
    const std::string& file() const { return file_; }

private:
    nlohmann::json root_;
    std::string file_;
};

}  // namespace vl
