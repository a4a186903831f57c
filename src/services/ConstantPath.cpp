/*
 * Builds full paths by appending fixed suffixes to the data folder, and turns a word into a file
 * name by escaping its bytes. The folder is asked for on each call and nothing is cached.
 * getParentsSoundPath joins the recordings folder, the escaped word and the extension.
 */
#include "services/ConstantPath.h"

#include "platform/device/DataFolder.h"

namespace {

// Adds no separator, so each suffix must begin with "/".
std::string Under(const char* suffix) { return vl::DataFolder::Path() + suffix; }

// Tests explicit ASCII ranges, so the answer doesn't depend on the C locale and bytes of 128 and
// above are escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string ConstantPath::PATH_USER_DATA() { return Under("/DataFile.xml"); }
std::string ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN() { return Under("/NotLoggedInDataFile.xml"); }
std::string ConstantPath::PATH_USER_IMAGE() { return Under("/imgUser/"); }
std::string ConstantPath::PATH_CACHE_REQUESTS() { return Under("/requestsCache.xml"); }
std::string ConstantPath::PATH_CONTENT_MANIFEST() { return Under("/manifest.xml"); }
// The trailing "/" is needed: getParentsSoundPath appends the file name directly.
std::string ConstantPath::PATH_PARENTS_SOUNDS() { return Under("/parentsSounds/"); }
std::string ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN() { return Under("/NotLoggedInRequests.xml"); }

std::string ConstantPath::ParentsSoundFileName(const std::string& word) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(word.size() * 3);
    // The bytes must be read as unsigned: a signed char of 128 or more would be negative, and c >>
    // 4 would index before the start of the hex table.
    for (unsigned char c : word) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '-';
            // The high half comes first, then the low half: byte 0xC3 gives "C" and "3", so the
            // two bytes of "é" become "-C3-A9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // "." and ".." are unreserved yet name folders; a word of dots alone is escaped too.
    if (out.find_first_not_of('.') == std::string::npos) {
        std::string dots;
        // ".." becomes "-2E-2E". An empty word also gets here, but the loop doesn't run and the
        // name stays empty.
        for (size_t i = 0; i < out.size(); ++i) dots += "-2E";
        out = dots;
    }
    return out;
}

std::string ConstantPath::getParentsSoundPath(const std::string& word, const std::string& ext) {
    std::string path = PATH_PARENTS_SOUNDS() + ParentsSoundFileName(word);
    // An empty extension adds no dot, so the path ends with the escaped word.
    if (!ext.empty()) path += "." + ext;
    return path;
}
