/*
 * Turns XML documents and audio samples into files, and reads the XML back. SaveDocument and
 * SaveAudioClip build the whole content in memory and pass it to WriteFileAtomic, which replaces
 * the target by renaming a finished temporary. Files are read through LoadDocument and texts
 * through ParseDocument, both giving false and an optional reason on failure. The ".tmp" name ties
 * saving to loading: RecoverTemporary looks for the file that an interrupted WriteFileAtomic
 * leaves. Saves of one path must not overlap, because they share that name.
 */
#include "services/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"

using namespace vl;

bool FileManager::DEBUG = false;

namespace {

std::atomic<FileManager::FailStep> gFail{FileManager::FailStep::None};

// pugixml delivers its output in several pieces, so write has to append.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// An empty file counts as read, with empty bytes, and is refused only by the parser. On failure
// `bytes` keeps its old content.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    bytes = ss.str();
    return true;
}

// "a/b.xml" gives "a", "/b.xml" gives "/" and "b.xml" gives ".".
std::string ParentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename changes the folder, not the file, so the new name is sure to survive a power cut only
// once the folder is flushed too. Failure is ignored: the file is already in place by then.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void Debug(const std::string& line) {
    if (FileManager::DEBUG) Log::Info(line);
}

// Low byte first, as WAV requires: 0x1234 goes out as 34 12.
void PutU16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

bool EndsWithWavAnyCase(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".wav";
}

}  // namespace

void FileManager::InjectFailure(FailStep step) { gFail = step; }

std::string FileManager::FullPath(const std::string& filename) {
    if (!filename.empty() && filename[0] == '/') return filename;
    return DataFolder::Path() + "/" + filename;
}

bool FileManager::FileExists(const std::string& filePath) {
    struct stat st {};
    return stat(filePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The order matters: write, fsync, close, rename, then flush the folder. Renaming before the fsync
// could leave the target name on data that never reached the disk. A failure up to and including
// the rename removes the temporary and leaves the old target as it was.
bool FileManager::WriteFileAtomic(const std::string& filePath, const std::string& bytes) {
    const std::string tmp = filePath + ".tmp";
    const std::string folder = ParentOf(filePath);
    DataFolder::EnsureDirectory(folder);
    FailStep fail = gFail.load();

    // A temporary left by an earlier save (or planted as a link) is removed, and
    // ours is made new: never a link followed, never another's file reused.
    if (unlink(tmp.c_str()) != 0 && errno != ENOENT)
        Debug("ScriptSerializeDeserializeData serializeData => cannot remove the old " + tmp + ": " +
              std::strerror(errno));
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug("ScriptSerializeDeserializeData serializeData => " + std::string(std::strerror(errno)));
        return false;
    }
    // The umask can take bits from the mode given to open; this sets exactly 0600.
    fchmod(fd, 0600);
    bool ok = true;
    std::string reason;
    size_t done = 0;
    // An injected write failure really stops halfway: of 100 bytes, 50 are written before the step
    // is reported as failed.
    const size_t limit = fail == FailStep::Write ? bytes.size() / 2 : bytes.size();
    while (done < limit) {
        ssize_t n = write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            reason = std::strerror(errno);
            break;
        }
        // write may accept fewer bytes than asked, so the loop goes on from the count reached.
        done += static_cast<size_t>(n);
    }
    if (ok && fail == FailStep::Write) {
        ok = false;
        reason = "injected write failure";
    }
    if (ok && (fail == FailStep::Sync || fsync(fd) != 0)) {
        ok = false;
        reason = fail == FailStep::Sync ? "injected sync failure" : std::strerror(errno);
    }
    // Runs after a failure too, so the descriptor is not leaked; its own error counts only when no
    // earlier step has set the reason.
    if (close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && (fail == FailStep::Rename || rename(tmp.c_str(), filePath.c_str()) != 0)) {
        ok = false;
        reason = fail == FailStep::Rename ? "injected rename failure" : std::strerror(errno);
    }
    if (!ok) {
        unlink(tmp.c_str());
        Debug("ScriptSerializeDeserializeData serializeData => " + reason);
        return false;
    }
    SyncFolder(folder);
    return true;
}

// The declaration is only text in the document; the bytes get their encoding from the save call.
// DocumentToString therefore gives UTF-8 that still says "utf-16", which pugixml reads back
// because it detects UTF-8 and UTF-16 from the bytes.
pugi::xml_node FileManager::NewDocument(pugi::xml_document& doc, const char* root) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-16";
    return doc.append_child(root);
}

std::string FileManager::DocumentToString(const pugi::xml_document& doc) {
    StringWriter w;
    doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
    return w.out;
}

bool FileManager::SaveDocument(const pugi::xml_document& doc, const std::string& filePath) {
    StringWriter w;
    doc.save(w, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf16_le);
    return WriteFileAtomic(filePath, w.out);
}

bool FileManager::ParseDocument(const std::string& text, pugi::xml_document& doc, std::string* error) {
    // The default options neither read a DTD nor expand custom entities.
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        if (error) *error = r.description();
        Debug("DeserializeDataFromString deserializeData => " + std::string(r.description()));
        return false;
    }
    return true;
}

bool FileManager::LoadDocument(const std::string& filePath, pugi::xml_document& doc, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(filePath, bytes)) {
        if (error) *error = "cannot read the file";
        return false;
    }
    pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r && error) *error = r.description();
    return static_cast<bool>(r);
}

bool FileManager::IsCorrectXml(const std::string& filePath) {
    pugi::xml_document doc;
    return FileExists(filePath) && LoadDocument(filePath, doc);
}

bool FileManager::HasRoot(const std::string& filePath, const char* root) {
    pugi::xml_document doc;
    return FileExists(filePath) && LoadDocument(filePath, doc) && std::strcmp(doc.document_element().name(), root) == 0;
}

bool FileManager::SetAside(const std::string& filePath, const std::string& reason, const char* suffix) {
    const std::string aside = filePath + suffix;
    // rename keeps the bytes and replaces an older copy in one step.
    if (rename(filePath.c_str(), aside.c_str()) != 0) {
        Log::Error("FileManager :: " + filePath + " does not read (" + reason + ") and cannot be set aside: " +
                   std::strerror(errno));
        return false;
    }
    // The moved file keeps the mode it had, which may be wider than that of files saved here.
    chmod(aside.c_str(), 0600);
    SyncFolder(ParentOf(filePath));
    Log::Error("FileManager :: " + filePath + " does not read (" + reason + "), kept as " + aside);
    return true;
}

// An existing target wins, and the temporary is then ignored. One that does not parse was probably
// cut off while being written: it stays where it is until the next save of this path removes it.
// Only well-formedness is tested here; the root element is checked by the load that follows.
void FileManager::RecoverTemporary(const std::string& filePath) {
    const std::string tmp = filePath + ".tmp";
    if (FileExists(filePath) || !FileExists(tmp)) return;
    pugi::xml_document doc;
    if (!LoadDocument(tmp, doc)) return;
    if (rename(tmp.c_str(), filePath.c_str()) == 0) {
        SyncFolder(ParentOf(filePath));
        Log::Warning("FileManager :: Recovered an unfinished save of " + filePath);
    }
}

bool FileManager::SaveAudioClip(const std::vector<float>& samples, int channels, int frequency,
                                const std::string& filename) {
    if (channels <= 0 || frequency <= 0) {
        Log::Warning("FileManager :: SaveAudioClip needs a channel count and a sample rate");
        return false;
    }
    std::string name = filename;
    if (!EndsWithWavAnyCase(name)) name += ".wav";
    const std::string path = FullPath(name);

    // Counted in 64 bits so that the limit test below sees the true size. The RIFF size field has
    // 32 bits and covers all but the first 8 bytes of the file: 44100 samples make 88200 data
    // bytes, a field of 88236 and a file of 88244.
    const uint64_t dataBytes = static_cast<uint64_t>(samples.size()) * 2;
    if (dataBytes + 36 > 0xffffffffull) {
        Log::Warning("FileManager :: SaveAudioClip clip too long for a WAV file");
        return false;
    }
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    PutU32(bytes, static_cast<uint32_t>(36 + dataBytes));
    bytes += "WAVE";
    bytes += "fmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1);
    PutU16(bytes, static_cast<uint16_t>(channels));
    PutU32(bytes, static_cast<uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    PutU32(bytes, static_cast<uint32_t>(frequency * channels * 2));
    PutU16(bytes, static_cast<uint16_t>(channels * 2));
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, static_cast<uint32_t>(dataBytes));
    bool silent = true;
    for (float s : samples) {
        // NaN would pass through both clamp comparisons, and converting it to an integer is
        // undefined.
        if (std::isnan(s)) s = 0;
        float clamped = s < -1.f ? -1.f : (s > 1.f ? 1.f : s);
        if (clamped != 0) silent = false;
        // 0.5 becomes 16383, and -1 becomes -32767, so -32768 is not produced.
        auto value = static_cast<int16_t>(clamped * 32767.0f);  // truncated toward zero
        PutU16(bytes, static_cast<uint16_t>(value));
    }
    if (DEBUG && silent) Log::Warning("FileManager :: SaveAudioClip all samples are 0");
    if (!WriteFileAtomic(path, bytes)) {
        Log::Warning("FileManager :: SaveAudioClip cannot write " + path);
        return false;
    }
    return true;
}

void FileManager::DeleteAudioClip(const std::string& filename) {
    const std::string path = FullPath(filename);
    if (FileExists(path)) unlink(path.c_str());
}

std::vector<float> FileManager::TrimSilence(const std::vector<float>& samples, int channels, int frequency, float min,
                                            float padding) {
    std::vector<float> s = samples;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Silence is relative to the loudest sample: with a peak of 0.8 and a min of 0.1, values up to
    // about 0.08 count as silent. The comparison is strict, so in an all-zero clip nothing is
    // loud.
    const float threshold = peak * min;
    auto loud = [&](float v) { return std::fabs(v) > threshold; };
    const size_t pad = static_cast<size_t>(static_cast<double>(frequency) * padding);

    size_t first = 0;
    while (first < s.size() && !loud(s[first])) ++first;
    // With a pad of 4410, a first loud sample at 6000 cuts the first 1590, while one at 3000 cuts
    // nothing.
    size_t start = first > pad ? first - pad : 0;
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(start));

    size_t last = 0;
    // Stops before index 0, which needs no test because `last` already starts there.
    for (size_t i = s.size(); i-- > 1;) {
        if (loud(s[i])) {
            last = i;
            break;
        }
    }
    // Only ever shortens: without the size test, resize would append zeros when the sound ends
    // within `pad` of the end.
    if (!s.empty() && last != s.size() - 1 && last + pad < s.size()) s.resize(last + pad);
    (void)channels;
    return s;
}
