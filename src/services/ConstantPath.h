#pragma once
// Names of every file and folder the game keeps in its persistent data
// folder, as full paths, and the naming rule of recorded voice files.
#include <string>

class ConstantPath {
public:
    static std::string PATH_USER_DATA();               // ".../DataFile.xml"
    static std::string PATH_USER_DATA_NOT_LOGGED_IN();  // ".../NotLoggedInDataFile.xml"
    static std::string PATH_USER_IMAGE();              // ".../imgUser/"
    static std::string PATH_CACHE_REQUESTS();          // ".../requestsCache.xml"
    static std::string PATH_CONTENT_MANIFEST();        // ".../manifest.xml"
    static std::string PATH_PARENTS_SOUNDS();          // ".../parentsSounds/"
    static std::string PATH_REQUESTS_NOT_LOGGED_IN();  // ".../NotLoggedInRequests.xml"

    // The file of a parent's recording of `word`, with "." and `ext` when given.
    // Every byte outside the URL-unreserved set is escaped and each "%" becomes "-",
    // so no word can name a file outside the recordings folder.
    static std::string getParentsSoundPath(const std::string& word, const std::string& ext = "");
    // The file-name part of the rule alone ("papa", "-C3-A9cole").
    static std::string ParentsSoundFileName(const std::string& word);
};
