/*
 * Gives a picked picture a file of its own in the user image folder, named after the MD5 digest of
 * its bytes, then loads it and hands texture and path to onImageFetched. On waking it also moves
 * stored children off the shared promotion file. The click opens the gallery, and its answer runs
 * through LoadImage, MoveFile and loadTextureToImage in turn; an empty path between them means
 * failure.
 */
#include "onboarding/ScriptImagePicker.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Gallery.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/MD5Hasher.h"

using namespace vl;
namespace fs = std::filesystem;

void ScriptImagePicker::Describe(Describer<ScriptImagePicker>& d) {
    d.field("m_PictureWidth", &ScriptImagePicker::m_PictureWidth);
    d.field("m_PictureHeight", &ScriptImagePicker::m_PictureHeight);
    d.message("clickButtonChangeImage", &ScriptImagePicker::clickButtonChangeImage);
}
VL_COMPONENT(ScriptImagePicker)

namespace {
// The promotion image's file; never a child's photo.
constexpr const char* kSharedName = "spot.png";
// Where the gallery leaves the picked picture before it is moved.
constexpr const char* kPickedName = "picked.png";

// A file that cannot be opened yields an empty string, which the caller treats as no picture.
std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

void ScriptImagePicker::Awake() { GiveStoredPhotosTheirOwnFiles(); }

int ScriptImagePicker::GiveStoredPhotosTheirOwnFiles() {
    AccountManager& account = AccountManager::Shared();
    // Held from the listing to the save, so no other holder of the mutex changes the children in
    // between.
    std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
    auto kids = account.ListKids(true);
    if (!kids) return 0;
    const std::string folder = ConstantPath::PATH_USER_IMAGE();
    const std::string shared = folder + kSharedName;
    int moved = 0;
    bool kept = true;
    for (const auto& kid : *kids) {
        if (!kid || kid->pictureName != kSharedName) continue;
        ++moved;
        std::optional<std::string> png;
        // Sources are tried in order: the picture data kept with the child, then its URL, then the
        // shared file. A child with empty data and a URL takes the second, and no file is written
        // for it here.
        if (kid->pictureData) png = Base64::Decode(*kid->pictureData);
        if ((!png || png->empty()) && kid->pictureUrl && !kid->pictureUrl->empty()) {
            // Downloaded again under the name a fetch gives it.
            kid->pictureName = MD5Hasher::Hash(*kid->pictureUrl) + ".png";
            continue;
        }
        if ((!png || png->empty()) && FileManager::FileExists(shared)) png = ReadBytes(shared);
        if (!png || png->empty()) {
            // No source is left, so the child loses the name instead of pointing at the promotion
            // image.
            kid->pictureName.reset();
            continue;
        }
        const std::string name = MD5Hasher::Hash(*png) + ".png";
        // The folder path ends in a separator, as the joins with file names show; it is cut off
        // here, so "images/" would become "images".
        DataFolder::EnsureDirectory(folder.substr(0, folder.size() - 1));
        // The name is the digest of the bytes, so an existing file already holds this picture and
        // needs no writing. On failure the child keeps the shared name, and the next call tries
        // again.
        if (FileManager::FileExists(folder + name) || FileManager::WriteFileAtomic(folder + name, *png))
            kid->pictureName = name;
        else
            kept = false;
    }
    if (moved == 0) return 0;
    // The new names are saved before the shared file is removed, so that stored data doesn't point
    // at a deleted file.
    account.SaveUserData();
    if (!kept) {
        // The shared file is still somebody's only copy.
        Log::Error("ScriptImagePicker :: a kept photo could not be given a file of its own");
        return moved;
    }
    std::error_code ec;
    fs::remove(shared, ec);
    Log::Warning("ScriptImagePicker :: " + std::to_string(moved) + " kept photo(s) moved off " + kSharedName);
    return moved;
}

void ScriptImagePicker::clickButtonChangeImage(Ref<GameObject>) {
    Log::Info("ScriptManageEventRow => clickButtonChangeImage");
    Ref<ScriptImagePicker> self(this);
    Gallery::Pick("Select Image", kPickedName, m_PictureWidth, [self](const std::string& path) {
        // A row rebuilt meanwhile is gone: its answer goes nowhere.
        if (self && !path.empty()) self->StartRoutine(self->LoadImage(path), "LoadImage");
    });
}

Routine ScriptImagePicker::LoadImage(std::string path) {
    if (path.empty()) {
        Log::Error("ScriptImagePicker :: eventGalleryAndCamera have a null pathFile parameter");
        co_return;
    }
    // An empty result from MoveFile is passed on; loadTextureToImage logs it and stops.
    std::string moved = MoveFile(path);
    co_await loadTextureToImage(moved);
}

std::string ScriptImagePicker::MoveFile(const std::string& file) {
    Log::Warning("File.Move... called (" + file + ")");
    std::error_code ec;
    const std::string folder = ConstantPath::PATH_USER_IMAGE();
    if (!fs::is_directory(folder)) {
        Log::Warning("CreateDirectory... " + folder);
        fs::create_directories(folder, ec);
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // At this point ec can only come from creating the folder.
    if (ec || bytes.empty()) {
        Log::Error("ScriptImagePicker :: MoveFile :: Exception : cannot read " + file + (ec ? " (" + ec.message() + ")" : ""));
        return "";
    }
    // Each picture its own name (its bytes' digest): two children, or a child
    // and the promotion image, never share one file.
    const std::string target = folder + MD5Hasher::Hash(bytes) + ".png";
    // Picking the same picture again gives the same name; the old copy goes first and the rename
    // puts the new one in its place.
    if (fs::exists(target)) {
        Log::Warning("File.Delete..." + target);
        fs::remove(target, ec);
    }
    Log::Warning("File.Move... (" + target + ")");
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("ScriptImagePicker :: MoveFile :: Exception : " + ec.message());
        return "";
    }
    Log::Warning("File.Move complete");
    return target;
}

Routine ScriptImagePicker::loadTextureToImage(std::string pathFile) {
    if (pathFile.empty()) {
        Log::Error("ScriptImagePicker :: loadTextureToImage have a null or empty parameter pathfile");
        co_return;
    }
    Log::Warning("loadTextureToImage : " + pathFile);
    std::shared_ptr<Texture> texture = Texture::LoadFile(pathFile);
    co_await NextFrame();
    if (!texture) {
        Log::Error("ScriptImagePicker :: loadTextureToImage cannot read " + pathFile);
        co_return;
    }
    Log::Warning("loadTextureToImage done. Size : " + std::to_string(texture->width()) + "/" + std::to_string(texture->height()));
    if (onImageFetched.empty()) Log::Warning("ScriptImagePicker :: onImageFetched delegate is null");
    else onImageFetched(texture, pathFile);
}
