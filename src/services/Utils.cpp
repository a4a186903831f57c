#include "services/Utils.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace {
size_t NextCharacter(const std::string& text, size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(text.size(), i + len);
}
}  // namespace

size_t Utils::CharacterCount(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i = NextCharacter(text, i)) ++n;
    return n;
}

std::string Utils::HighlightRuns(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                 const std::string& normalOpen, const std::string& specialOpen,
                                 const std::string& close) {
    std::string out;
    if (!p_subStr.empty()) {
        if (p_Word.empty()) return "";
        std::string rest = p_Word;
        for (size_t pos; (pos = rest.find(p_subStr)) != std::string::npos;) {
            if (pos > 0) out += normalOpen + rest.substr(0, pos) + close;
            out += specialOpen + rest.substr(pos, p_subStr.size()) + close;
            rest = rest.substr(pos + p_subStr.size());
            if (firstOccurenceOnly) break;
        }
        out += normalOpen + rest + close;
    }
    if (CharacterCount(p_Word) == 1) out += normalOpen + close;
    return out;
}

std::string Utils::HighlightSubText(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                    const std::string& normalTag, const std::string& SpecialTag) {
    return HighlightRuns(p_Word, p_subStr, firstOccurenceOnly, "<material=" + normalTag + ">",
                         "<material=" + SpecialTag + ">", "</material>");
}

std::string Utils::GetTimestamp(const std::optional<DateTime>& date) {
    DateTime d = date ? *date : DateTime::UtcNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%04d", d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(),
                  d.Second(), static_cast<int>(d.TicksOfSecond() / 1000));
    return buf;
}

void Utils::DebugLongString(const std::string& p_Text, int maxLength) {
    if (p_Text.empty() || maxLength <= 0) return;
    size_t i = 0;
    for (int piece = 1; i < p_Text.size(); ++piece) {
        size_t start = i;
        for (int n = 0; n < maxLength && i < p_Text.size(); ++n) i = NextCharacter(p_Text, i);
        vl::Log::Info("log (" + std::to_string(piece) + "): " + p_Text.substr(start, i - start));
    }
}

#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/ContentManager.h"

namespace {
std::string Seconds(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

vl::Routine Utils::LoadAudioClip(std::string content, std::function<void(std::shared_ptr<vl::AudioClip>)> callback,
                                 float timeout) {
    std::shared_ptr<vl::AudioClip> clip = ContentManager::Shared().Load<vl::AudioClip>(content);
    float time = 0;
    while (clip && clip->loadState() == vl::AudioDataLoadState::Loading && time < timeout) {
        time += vl::Time::deltaTime;
        co_await vl::NextFrame();
    }
    if (time > timeout) vl::Log::Warning("Utils :: LoadAudioClip :: timeout " + Seconds(time) + " / " + Seconds(timeout));
    if (callback) callback(clip);
}

vl::Routine Utils::PlayAudioClip(vl::Ref<vl::AudioSource> audio, float timeout) {
    if (!audio || !audio->clip) co_return;
    float time = 0;
    while (audio && audio->clip && !audio->clip->ready() && time < timeout) {
        time += vl::Time::deltaTime;
        co_await vl::NextFrame();
    }
    if (audio) audio->Play();
}
