#pragma once
// The bridge from a row to the device's photo gallery: the picked picture
// (resized, as PNG) is moved into the user-image folder under a name of its
// own and handed on loaded. Only the picker that asked hears the answer.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Texture.h"

class ScriptImagePicker : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptImagePicker>& d);
    using OnImageFetched = vl::Event<std::shared_ptr<vl::Texture>, const std::string&>;

    OnImageFetched onImageFetched;
    int m_PictureWidth = 256;
    int m_PictureHeight = 256;

    // Rows are made with a picker: their child's kept photo is in its own file before the row shows it.
    void Awake() override;
    void clickButtonChangeImage(vl::Ref<vl::GameObject> objSrc);
    void OnClick() { clickButtonChangeImage({}); }
    // The picked file moved into the user-image folder; "" on failure.
    std::string MoveFile(const std::string& file);
    vl::Routine LoadImage(std::string path);
    vl::Routine loadTextureToImage(std::string pathFile);

    // Earlier versions kept every picked photo as "spot.png", the promotion
    // image's file. Each child still named so gets a file of its own again
    // (from its picture data, its server address, else the shared file as it
    // is now), and the shared file goes, to be fetched again as the
    // promotion image. The number of children moved.
    static int GiveStoredPhotosTheirOwnFiles();
};
