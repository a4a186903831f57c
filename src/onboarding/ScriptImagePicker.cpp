#include "onboarding/ScriptImagePicker.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Gallery.h"
#include "services/ConstantPath.h"
#include "services/MD5Hasher.h"

using namespace vl;
namespace fs = std::filesystem;

void ScriptImagePicker::Describe(Describer<ScriptImagePicker>& d) {
    d.field("m_PictureWidth", &ScriptImagePicker::m_PictureWidth);
    d.field("m_PictureHeight", &ScriptImagePicker::m_PictureHeight);
    d.message("clickButtonChangeImage", &ScriptImagePicker::clickButtonChangeImage);
}
VL_COMPONENT(ScriptImagePicker)

void ScriptImagePicker::clickButtonChangeImage(Ref<GameObject>) {
    Log::Info("ScriptManageEventRow => clickButtonChangeImage");
    Ref<ScriptImagePicker> self(this);
    Gallery::Pick("Select Image", "spot.png", m_PictureWidth, [self](const std::string& path) {
        // A row rebuilt meanwhile is gone: its answer goes nowhere.
        if (self && !path.empty()) self->StartRoutine(self->LoadImage(path), "LoadImage");
    });
}

Routine ScriptImagePicker::LoadImage(std::string path) {
    if (path.empty()) {
        Log::Error("ScriptImagePicker :: eventGalleryAndCamera have a null pathFile parameter");
        co_return;
    }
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
    if (ec || bytes.empty()) {
        Log::Error("ScriptImagePicker :: MoveFile :: Exception : cannot read " + file + (ec ? " (" + ec.message() + ")" : ""));
        return "";
    }
    // Each picture its own name (its bytes' digest): two children, or a child
    // and the promotion image, never share one file.
    const std::string target = folder + MD5Hasher::Hash(bytes) + ".png";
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
