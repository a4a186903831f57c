#pragma once
// The photo gallery of the desktop: a "Velloram" folder in the user's
// pictures folder. Screenshots are copied there; the picker chooses a
// picture from it and hands back a resized PNG in the data folder.
#include <functional>
#include <string>
#include <vector>

namespace vl {

class Gallery {
public:
    // $XDG_PICTURES_DIR (from user-dirs.dirs), else ~/Pictures, then "/Velloram".
    static std::string Folder();
    static void SetFolder(const std::string& folder);
    // Copies a picture into the gallery; the new path, or "" on failure.
    static std::string Add(const std::string& path);
    // Picture files in the gallery folder, sorted.
    static std::vector<std::string> Pictures();

    // Chooses one of `files` (names) or returns -1; the desktop default is a
    // small dialog with one button per picture.
    using Chooser = std::function<int(const std::string& title, const std::vector<std::string>& files)>;
    static void SetChooser(Chooser chooser);
    static void ResetChooser();
    // Lets the player pick a picture: it is decoded, fitted into
    // `maxSize` pixels and written as PNG to `outputFileName` in the data
    // folder. `done` gets that path, or "" when nothing was picked.
    static void Pick(const std::string& title, const std::string& outputFileName, int maxSize,
                     const std::function<void(const std::string& path)>& done);
};

}  // namespace vl
