#pragma once
// Base of every asset that Resources loads by key.
#include <memory>
#include <string>

namespace vl {

class Asset {
public:
    virtual ~Asset() = default;
    // The asset's name: the last segment of its key unless the loader says otherwise.
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // The key it was loaded under (empty for assets made at run time).
    const std::string& key() const { return key_; }
    void SetKey(std::string k) { key_ = std::move(k); }

private:
    std::string name_;
    std::string key_;
};

// A text or binary file of the build ("WordData", "Texts/GameLocalizedText/fr", ...).
class TextAsset : public Asset {
public:
    static constexpr const char* kKind = "text";
    // File endings that make a text asset, in order of preference.
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<TextAsset> LoadFile(const std::string& path);

    const std::string& text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }
    void SetText(std::string t) { bytes_ = std::move(t); }

private:
    std::string bytes_;
};

}  // namespace vl
