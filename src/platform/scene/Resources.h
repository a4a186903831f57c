#pragma once
// The asset index: every file under the asset roots (the source "assets/"
// folder and the build's generated assets) by key, that is its path relative
// to the root without the file ending ("Prefabs/Timer", "scenes/Boot",
// "sounds/door_open"). A key is only ever looked up in the index; it is never
// joined into a file path, so absolute keys, "..", backslashes and NUL are
// refused.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Asset.h"

namespace vl {

class Resources {
public:
    // Roots, searched in order: a key found in an earlier root hides later ones.
    static void SetRoots(std::vector<std::string> roots);
    static void AddRoot(const std::string& root);
    static const std::vector<std::string>& Roots();
    // Builds the index again (after a build step added files).
    static void Rescan();

    static bool IsValidKey(std::string_view key);
    // Whether any file has that key (any ending).
    static bool Exists(std::string_view key);
    // The file behind a key with one of the endings (without dot), or "" when none.
    static std::string FindFile(std::string_view key, const std::vector<std::string>& extensions);
    // Every key under a folder key ("scenes" lists "scenes/Boot", ...), sorted.
    static std::vector<std::string> KeysUnder(std::string_view folderKey);

    // Loads (once, then cached) the asset of type T. T provides
    //   static const std::initializer_list<const char*>& Extensions();
    //   static std::shared_ptr<T> LoadFile(const std::string& path);
    // Null when the key is invalid or no file of that kind has it.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view key);

    // Puts an asset made at run time under a key (tests, downloads).
    template <class T>
    static void Register(std::string_view key, std::shared_ptr<T> asset);

    // Drops every cached asset (they live on while someone holds them).
    static void UnloadAll();

    // Shorthand for text assets.
    static std::shared_ptr<TextAsset> LoadText(std::string_view key) { return Load<TextAsset>(key); }

private:
    static std::shared_ptr<Asset> Cached(std::type_index type, std::string_view key);
    static void Cache(std::type_index type, std::string_view key, std::shared_ptr<Asset> asset);
    static std::string FindFileFor(std::string_view key, const std::initializer_list<const char*>& extensions);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view key) {
    if (!IsValidKey(key)) return nullptr;
    if (auto hit = Cached(typeid(T), key)) return std::static_pointer_cast<T>(hit);
    std::string file = FindFileFor(key, T::Extensions());
    if (file.empty()) return nullptr;
    std::shared_ptr<T> asset = T::LoadFile(file);
    if (!asset) return nullptr;
    if (asset->key().empty()) asset->SetKey(std::string(key));
    if (asset->name().empty()) {
        auto slash = key.find_last_of('/');
        asset->SetName(std::string(slash == std::string_view::npos ? key : key.substr(slash + 1)));
    }
    Cache(typeid(T), key, asset);
    return asset;
}

template <class T>
void Resources::Register(std::string_view key, std::shared_ptr<T> asset) {
    if (!IsValidKey(key) || !asset) return;
    if (asset->key().empty()) asset->SetKey(std::string(key));
    Cache(typeid(T), key, asset);
}

}  // namespace vl
