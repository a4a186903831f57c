/*
 * Fills one texture slot from a cached file or from the network. LoadImage checks its arguments
 * and starts one of two routines: LoadFromDisk when the file already exists, LoadFromUrl
 * otherwise. Both end in SetTexture, which needs the canvas or material that Awake looked up. The
 * download is also held in transfer_, so that OnDestroy can abort it.
 */
#include "services/TextureLoader.h"

#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Http.h"
#include "platform/device/Image.h"
#include "platform/render/Renderer.h"
#include "services/FileManager.h"

using namespace vl;

void TextureLoader::Describe(Describer<TextureLoader>& d) { d.field("canvas", &TextureLoader::canvas); }
VL_COMPONENT(TextureLoader)

void TextureLoader::Awake() {
    // A canvas already assigned is kept; the component's own UITexture is only the fallback.
    if (!canvas) canvas = GetComponent<UITexture>();
    if (auto* r = GetComponent<Renderer>()) material = r->material();
}

void TextureLoader::OnDestroy() {
    // An abandoned load writes nothing.
    if (transfer_) transfer_->Abort();
}

// The canvas wins over the material; with neither of them the texture is dropped.
void TextureLoader::SetTexture(std::shared_ptr<Texture> texture) {
    if (canvas) canvas->mainTexture = std::move(texture);
    else if (material) material->SetMainTexture(std::move(texture));
}

// Refuses separators, the two dot names and an embedded NUL, so that folder plus name cannot leave
// the folder.
static bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

void TextureLoader::LoadImage(const std::string& imageUrl, const std::string& imageName, const std::string& imagePath) {
    if (imageUrl.empty() && imageName.empty() && imagePath.empty()) {
        Log::Warning("Cannot load an image, some params are empty - image url: " + imageUrl + " - image name: " +
                     imageName + " - image path " + imagePath);
        return;
    }
    if (!PlainFileName(imageName)) {
        Log::Warning("TextureLoader :: not a plain file name: " + imageName);
        return;
    }
    // Plain concatenation: the folder must bring its own slash, as in "pics/" + "cat.png".
    std::string file = imagePath + imageName;
    // An existing file is shown without asking the network, even if the address has changed since.
    if (FileManager::FileExists(file)) {
        StartRoutine(LoadFromDisk(file), "LoadFromDisk");
    } else if (!imageUrl.empty()) {
        if (imageUrl.rfind("https://", 0) != 0) {
            Log::Warning("TextureLoader.LoadFromUrl: only https addresses are downloaded");
            return;
        }
        StartRoutine(LoadFromUrl(imageUrl, imagePath, file), "LoadFromUrl");
    }
}

Routine TextureLoader::LoadFromDisk(std::string file) {
    co_await NextFrame();
    Image image;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || !image.Decode(bytes.str())) {
        Log::Warning("TextureLoader.LoadFromDisk: cannot read the picture " + file);
        co_return;
    }
    if (auto t = Texture::LoadImage(bytes.str())) SetTexture(t);
}

Routine TextureLoader::LoadFromUrl(std::string url, std::string folder, std::string file) {
    transfer_ = Http::Get(url);
    // The local copy keeps this routine on its own transfer if a later LoadImage replaces
    // transfer_ during the wait.
    auto transfer = transfer_;
    auto arrived = [transfer] { return transfer->isDone(); };
    co_await WaitUntil(arrived);
    if (!transfer->succeeded()) {
        Log::Warning("TextureLoader.LoadFromUrl: " + transfer->error());
        co_return;
    }
    Image image;
    std::string png;
    // The size bound of the decoder keeps a hostile picture from filling memory.
    if (!transfer->DecodeImage(image) || !image.EncodePng(png)) {
        Log::Warning("TextureLoader.LoadFromUrl: the reply is not a picture");
        co_return;
    }
    if (!folder.empty()) DataFolder::EnsureDirectory(folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder);
    // A failed write only costs the cached copy: the picture is still shown from memory.
    if (!FileManager::WriteFileAtomic(file, png)) Log::Warning("TextureLoader.LoadFromUrl: cannot keep " + file);
    if (auto t = Texture::LoadImage(png)) SetTexture(t);
}
