/*
 * Keeps pictures in a folder and lets the player choose one through a replaceable callback. Pick
 * ties the parts together: it lists the pictures, asks the chooser for an index, decodes and
 * shrinks that file, saves it in the data folder and reports the path. The folder and the chooser
 * are process-wide settings without a lock. The folder path is worked out at each use, so a change
 * applies to the next call.
 */
#include "platform/device/Gallery.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"
#include "platform/device/Image.h"

namespace vl {
namespace {

// Empty means the default folder below the user's pictures folder.
std::string gFolder;

constexpr size_t kMaxButtons = 8;

std::string Lower(std::string s) {
    // The unsigned cast is needed because tolower is undefined for negative values, which bytes of
    // UTF-8 names can be as plain char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsPicture(const std::string& name) {
    std::string n = Lower(name);
    // The strict size test comes first, so the subtraction cannot wrap and a file named just
    // ".png" is not a picture.
    for (const char* ext : {".png", ".jpg", ".jpeg", ".bmp", ".webp"})
        if (n.size() > std::strlen(ext) && n.compare(n.size() - std::strlen(ext), std::string::npos, ext) == 0) return true;
    return false;
}

std::string PicturesDir() {
    const char* home = std::getenv("HOME");
    std::string h = home && *home ? home : "/tmp";
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    std::ifstream dirs((cfg && *cfg ? std::string(cfg) : h + "/.config") + "/user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind("XDG_PICTURES_DIR=", 0) != 0) continue;
        std::string v = line.substr(17);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // The user-dirs file writes home as a literal $HOME. With HOME=/home/me, "$HOME/Bilder"
        // becomes "/home/me/Bilder"; a value that is still not absolute is skipped and the search
        // goes on.
        if (v.rfind("$HOME", 0) == 0) v = h + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return h + "/Pictures";
}

int DialogChooser(const std::string& title, const std::vector<std::string>& files) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    size_t n = std::min(files.size(), kMaxButtons);
    // The button id is the index into `files`, which the chooser must return. The labels point
    // into those strings, which outlive the blocking dialog. Only the first kMaxButtons names are
    // offered.
    for (size_t i = 0; i < n; ++i) buttons.push_back({0, static_cast<int>(i), files[i].c_str()});
    // Cancel and the Escape key both give -1, the value for no choice.
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Cancel"});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = title.c_str();
    box.message = "Choose a picture";
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
    return chosen;
}

Gallery::Chooser& CurrentChooser() {
    // Allocated once and never freed, so the chooser stays usable while other static objects are
    // destroyed at exit.
    static auto* c = new Gallery::Chooser(DialogChooser);
    return *c;
}

}  // namespace

std::string Gallery::Folder() { return gFolder.empty() ? PicturesDir() + "/Velloram" : gFolder; }

void Gallery::SetFolder(const std::string& folder) { gFolder = folder; }

std::string Gallery::Add(const std::string& path) {
    if (!Files::CreateDirectory(Folder())) return "";
    auto slash = path.find_last_of('/');
    // Only the last path component is kept, so "/shots/a.png" lands as "a.png" in the gallery and
    // replaces a picture of that name.
    std::string target = Folder() + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
    return Files::Copy(path, target) ? target : "";
}

std::vector<std::string> Gallery::Pictures() {
    std::vector<std::string> out;
    for (const auto& f : Files::List(Folder()))
        if (IsPicture(f)) out.push_back(f);
    return out;
}

void Gallery::SetChooser(Chooser chooser) { CurrentChooser() = std::move(chooser); }
void Gallery::ResetChooser() { CurrentChooser() = DialogChooser; }

// Runs to the end before returning, and each return path calls `done` once, so callers need no
// separate failure handling.
void Gallery::Pick(const std::string& title, const std::string& outputFileName, int maxSize,
                   const std::function<void(const std::string& path)>& done) {
    auto finish = [&](const std::string& p) {
        // An empty `done` is accepted, and the picture is still written.
        if (done) done(p);
    };
    // The output stays a plain name in the data folder.
    if (outputFileName.empty() || outputFileName.find('/') != std::string::npos || outputFileName.find("..") != std::string::npos) {
        Log::Error("Gallery :: Pick needs a plain file name");
        return finish("");
    }
    auto files = Pictures();
    // With no pictures the chooser is not called at all.
    int i = files.empty() ? -1 : CurrentChooser()(title, files);
    // A chooser set from outside may return any number, so the index is checked before it is used.
    if (i < 0 || i >= static_cast<int>(files.size())) return finish("");
    Image img;
    if (!img.LoadFile(Folder() + "/" + files[static_cast<size_t>(i)])) return finish("");
    std::string out = DataFolder::Path() + "/" + outputFileName;
    if (!img.Fitted(maxSize).SavePng(out)) return finish("");
    finish(out);
}

}  // namespace vl
