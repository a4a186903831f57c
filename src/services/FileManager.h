#pragma once
// The one place where records become files or texts and back, and where
// recordings become WAV files.
//
// A record type T has
//   static constexpr const char* XML_ROOT = "UserAccount";   // its root element
//   void WriteXml(pugi::xml_node node) const;                 // fills its element
//   bool ReadXml(const pugi::xml_node& node);                 // skips unknown elements; false refuses the record
//
// Files are UTF-16 LE with a byte-order mark and an "utf-16" declaration. A
// save never leaves the target missing or half written: the XML goes to
// "<path>.tmp", is flushed to disk and renamed over the target.
//
// Error policy of every reader (files and texts alike): the result is null
// whenever the input is missing, cannot be read, is not well-formed XML or has
// another root element. A value inside the record that does not read keeps its
// default with a warning (XmlRecord): one bad field never costs a whole save.
// Nothing is thrown; the caller must test the result. `error`, when given,
// receives the reason.
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileManager {
public:
    // Writes the record by the save protocol; false (and the old file untouched) on failure.
    template <class T>
    static bool SerializeData(const T& data, const std::string& filePath, const char* root = T::XML_ROOT);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> DeserializeData(const std::string& filePath, const char* root = T::XML_ROOT);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> DeserializeData(const std::string& filePath, std::string* error,
                                                            const char* root = T::XML_ROOT);
    // The record's XML as text (UTF-8, with the same "utf-16" declaration as the files).
    template <class T>
    static std::optional<std::string> SerializeDataToString(const T& data, const char* root = T::XML_ROOT);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> DeserializeDataFromString(const std::string& text, std::string* error = nullptr,
                                                                      const char* root = T::XML_ROOT);

    // Whether the file exists and parses as an XML document (its shape is not checked).
    static bool IsCorrectXml(const std::string& filePath);
    // Whether the file exists, parses and has the root element `root`.
    static bool HasRoot(const std::string& filePath, const char* root);
    // Moves a file that does not read out of the way of every later save, to
    // "<path>.unreadable" (replacing an older one there), owner-only, with an
    // error line giving `reason`: a damaged save is kept for whoever can mend
    // it, never overwritten or deleted. False (and an error line) when it
    // could not be moved; the file is then still where it was.
    static bool SetAside(const std::string& filePath, const std::string& reason, const char* suffix = UNREADABLE_SUFFIX);
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
    static bool FileExists(const std::string& filePath);

    // The document of a whole file or text, parsed without DTD or entity expansion; false when it does not parse.
    static bool LoadDocument(const std::string& filePath, pugi::xml_document& doc, std::string* error = nullptr);
    static bool ParseDocument(const std::string& text, pugi::xml_document& doc, std::string* error = nullptr);
    // Writes a finished document by the save protocol.
    static bool SaveDocument(const pugi::xml_document& doc, const std::string& filePath);
    // A new document holding the declaration and an empty root element.
    static pugi::xml_node NewDocument(pugi::xml_document& doc, const char* root);
    static std::string DocumentToString(const pugi::xml_document& doc);

    // Writes interleaved samples (-1..1, clamped) as a 16-bit PCM WAV file. ".wav" is
    // added unless the name already ends in it (any case); a relative name is taken
    // under the data folder. The file appears only when complete: false and no file on failure.
    static bool SaveAudioClip(const std::vector<float>& samples, int channels, int frequency, const std::string& filename);
    // Deletes the file (relative names under the data folder) when present.
    static void DeleteAudioClip(const std::string& filename);
    // The samples without the silence at both ends, keeping `padding` seconds around the sound.
    static std::vector<float> TrimSilence(const std::vector<float>& samples, int channels, int frequency, float min,
                                          float padding = 0.1f);

    // Writes bytes to a file atomically, owner-only (temporary file, fsync, rename, fsync of the folder).
    static bool WriteFileAtomic(const std::string& filePath, const std::string& bytes);
    // Full path of a name under the data folder, unless it is already absolute.
    static std::string FullPath(const std::string& filename);

    // Test seam: makes one step of the next atomic writes fail.
    enum class FailStep { None, Write, Sync, Rename };
    static void InjectFailure(FailStep step);

    static bool DEBUG;

private:
    template <class T>
    static std::shared_ptr<T> ReadRoot(const pugi::xml_document& doc, const char* root, std::string* error);
    // A missing target with a whole ".tmp" beside it (a save cut off before its rename) is put back.
    static void RecoverTemporary(const std::string& filePath);
};

template <class T>
std::shared_ptr<T> FileManager::ReadRoot(const pugi::xml_document& doc, const char* root, std::string* error) {
    pugi::xml_node node = doc.document_element();
    if (!node || std::string(node.name()) != root) {
        if (error) *error = std::string("root element is not ") + root;
        return nullptr;
    }
    auto record = std::make_shared<T>();
    if (!record->ReadXml(node)) {
        if (error) *error = std::string("element ") + root + " does not read as its record";
        return nullptr;
    }
    return record;
}

template <class T>
bool FileManager::SerializeData(const T& data, const std::string& filePath, const char* root) {
    pugi::xml_document doc;
    data.WriteXml(NewDocument(doc, root));
    return SaveDocument(doc, filePath);
}

template <class T>
std::shared_ptr<T> FileManager::DeserializeData(const std::string& filePath, const char* root) {
    return DeserializeData<T>(filePath, nullptr, root);
}

template <class T>
std::shared_ptr<T> FileManager::DeserializeData(const std::string& filePath, std::string* error, const char* root) {
    RecoverTemporary(filePath);
    pugi::xml_document doc;
    if (!LoadDocument(filePath, doc, error)) return nullptr;
    return ReadRoot<T>(doc, root, error);
}

template <class T>
std::optional<std::string> FileManager::SerializeDataToString(const T& data, const char* root) {
    pugi::xml_document doc;
    data.WriteXml(NewDocument(doc, root));
    return DocumentToString(doc);
}

template <class T>
std::shared_ptr<T> FileManager::DeserializeDataFromString(const std::string& text, std::string* error, const char* root) {
    pugi::xml_document doc;
    if (!ParseDocument(text, doc, error)) return nullptr;
    return ReadRoot<T>(doc, root, error);
}
