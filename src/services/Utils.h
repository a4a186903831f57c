#pragma once
// Small stateless helpers shared by the word rules and the exercises.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/DateTime.h"

namespace vl {
class AudioClip;
class AudioSource;
}  // namespace vl

class Utils {
public:
    // Loads the clip named `content` through the asset lookup and calls
    // `callback` with it once it has loaded, after `timeout` seconds of game
    // time with the clip still loading, or at once with null when the name is
    // found nowhere. Run it on one of the caller's components: stopped early,
    // it never calls back.
    static vl::Routine LoadAudioClip(std::string content,
                                     std::function<void(std::shared_ptr<vl::AudioClip>)> callback,
                                     float timeout = 2.0f);
    // Starts the source once its clip is ready, or after `timeout` seconds ready or not.
    static vl::Routine PlayAudioClip(vl::Ref<vl::AudioSource> audio, float timeout = 1.0f);

    // Shuffles in place from the last index down to 0 with the game's random
    // source; lists of fewer than 2 items are left alone and draw nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            int j = vl::Random::Int(0, i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>* list) {
        if (list) Shuffle(*list);
    }

    // The word cut into rich-text runs: "<material=normalTag>" runs around each
    // occurrence of p_subStr, wrapped in "<material=SpecialTag>".
    static std::string HighlightSubText(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                        const std::string& normalTag = "0", const std::string& SpecialTag = "1");
    // The cutting itself, with the opening tags and the closing tag given.
    static std::string HighlightRuns(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                     const std::string& normalOpen, const std::string& specialOpen,
                                     const std::string& close);

    // "yyyyMMddHHmmssffff" of the date, or of the current universal time.
    static std::string GetTimestamp(const std::optional<DateTime>& date = std::nullopt);
    // Logs the text in numbered pieces of at most maxLength characters.
    static void DebugLongString(const std::string& p_Text, int maxLength = 1000);
};
