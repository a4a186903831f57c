#pragma once
// Shows a picture from the device's cache, or downloads it once (https
// only), keeps it as a PNG under the given folder and shows it.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/device/HttpTransfer.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"

class TextureLoader : public vl::Component {
public:
    static void Describe(vl::Describer<TextureLoader>& d);

    vl::Ref<vl::UITexture> canvas;
    std::shared_ptr<vl::Material> material;

    void Awake() override;
    void OnDestroy() override;
    // `imageName` must be a plain file name: it may come from the server.
    void LoadImage(const std::string& imageUrl, const std::string& imageName, const std::string& imagePath);
    void SetTexture(std::shared_ptr<vl::Texture> texture);

private:
    vl::Routine LoadFromDisk(std::string file);
    vl::Routine LoadFromUrl(std::string url, std::string folder, std::string file);
    std::shared_ptr<vl::HttpTransfer> transfer_;
};
