#pragma once
// The one way the game finds an asset by name: sounds, text assets, object
// templates and pictures. It looks in the open content packs, then (for
// sounds) in the parents' recordings on the device, then in the build's
// assets, and retries with the name in lower case and in decomposed
// Unicode, so "Élan" or "ÉLAN" still finds the clip of "élan".
//
// A picture found nowhere else is the word's emoji from the picture table
// (WordPictures), drawn once and cached as a texture.
//
// A name is only ever a key of the asset index or a recording file name
// made safe by ConstantPath; it never becomes a file path of its own.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/ContentPack.h"
#include "platform/scene/Resources.h"
#include "services/ConstantPath.h"
#include "services/ContentManifestData.h"
#include "services/FileManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"
#include "services/WordPictures.h"

class ContentManager {
public:
    static ContentManager& Shared();

    // The asset of type T named `content`, or null (with the warnings of every name tried).
    template <class T>
    std::shared_ptr<T> Load(const std::string& content);

    // Whether a sound clip of that name loads (it is loaded; a miss logs its warning).
    bool ClipExists(const std::string& fileName);
    bool RecordedClipExists(const std::string& fileNameWithoutExtension, vl::AudioType audioType);
    // The recording's path, or "" for an audio type that is neither WAV nor MPEG.
    std::string GetRecordedClipPath(const std::string& fileNameWithoutExtension, vl::AudioType audioType);
    static std::string GetExtension(vl::AudioType audioType);

    void LoadLocalManifest();
    void SaveManifest();
    void LoadCachedAsset();
    bool ShouldDownload();
    // The first pack of the current list that is not on the device, or null.
    const ContentValueData* ContentWaitingDownload();
    int CountAssetBundles();
    // "<data>/Bundles/Version<version>/<path of the URL>", or "" when the address is
    // not an https address whose path stays inside the pack folder.
    std::string GetLocalPath(const ContentValueData& cvd) const;
    std::string GetLocalUrl(const ContentValueData& cvd) const;
    // The packs of the device, screen and language in use (see the manifest).
    std::vector<ContentValueData> CurrentList() const;

    std::shared_ptr<ContentManifestData> manifest;
    std::vector<std::shared_ptr<vl::ContentPack>> assetBundles;

    // Test configuration: pack download is off in this build.
    static void SetDownloadEnabledForTests(bool enabled);
    static bool DownloadEnabled();
    // Forgets the instance (tests switch data folders).
    static void ResetForTests();

private:
    ContentManager() = default;
    template <class T>
    std::shared_ptr<T> LoadOnce(const std::string& content);
    static std::string Lowered(const std::string& s);
    static std::string Decomposed(const std::string& s);
    static int ScreenHeight();
    template <class T>
    static std::string TypeName();
    template <class T>
    static constexpr bool IsSoundClip() {
        return std::is_same_v<T, vl::AudioClip>;
    }
};

template <class T>
std::string ContentManager::TypeName() {
    if constexpr (std::is_same_v<T, vl::TextAsset>) return "TextAsset";
    else if constexpr (std::is_same_v<T, vl::AudioClip>) return "AudioClip";
    else if constexpr (std::is_same_v<T, vl::Texture>) return "Texture";
    else if constexpr (std::is_same_v<T, vl::Template>) return "Template";
    else static_assert(sizeof(T) == 0, "ContentManager looks up sounds, texts, pictures and templates only");
}

template <class T>
std::shared_ptr<T> ContentManager::LoadOnce(const std::string& content) {
    for (const auto& pack : assetBundles) {
        if (!pack->Contains(content)) continue;
        // The first pack that holds the name is the only one asked.
        if (auto a = pack->template Load<T>(content)) return a;
        break;
    }
    if constexpr (IsSoundClip<T>()) {
        // A parent's recording takes the place of the build's clip; it decodes
        // on a worker, so the clip may still be loading when it is returned.
        for (vl::AudioType type : {vl::AudioType::WAV, vl::AudioType::MPEG}) {
            std::string file = GetRecordedClipPath(content, type);
            if (!file.empty() && FileManager::FileExists(file))
                if (auto clip = T::LoadFileAsync(file)) return clip;
        }
    }
    if (vl::Resources::IsValidKey(content))
        if (auto a = vl::Resources::Load<T>(content)) return a;
    // A word without a drawn picture is shown by its emoji.
    if constexpr (std::is_same_v<T, vl::Texture>)
        if (auto picture = WordPictures::Texture(content)) return picture;
    return nullptr;
}

template <class T>
std::shared_ptr<T> ContentManager::Load(const std::string& content) {
    if (auto a = LoadOnce<T>(content)) return a;
    std::string lower = Lowered(content);
    if (lower != content)
        if (auto a = Load<T>(lower)) return a;
    std::string decomposed = Decomposed(content);
    if (decomposed != content)
        if (auto a = Load<T>(decomposed)) return a;
    vl::Log::Warning("ContentManager :: Load ressource of type " + TypeName<T>() + " fail : " + content);
    return nullptr;
}
