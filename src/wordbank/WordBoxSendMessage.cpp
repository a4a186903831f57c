/*
 * Sends the target one message carrying a clip picked by how many words the current child bought.
 * The codecs first let scene data fill the predicates; Speak then takes the first one with an
 * equal count, or the default clip when none matches. After a match, SayName may follow as a
 * routine that waits out a clip, loads the audio of the first name and plays it where the target
 * stands.
 */
#include "wordbank/WordBoxSendMessage.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "learner/NameProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "services/Utils.h"

namespace vl {
// A predicate in scene data: {"compareValue": 3, "validParam": "clip key"}.
template <>
struct FieldCodec<WordBoxNbPredicate> : FieldCodecCopy<WordBoxNbPredicate> {
    static bool Read(const nlohmann::json& j, WordBoxNbPredicate& out, FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("a predicate is an object with compareValue and validParam");
            return false;
        }
        // A predicate without compareValue reads as 0, so it matches a child who has bought
        // nothing.
        out.compareValue = j.value("compareValue", 0);
        if (j.contains("validParam") && !FieldCodec<std::shared_ptr<AudioClip>>::Read(j["validParam"], out.validParam, ctx))
            return false;
        return true;
    }
};
template <>
struct FieldCodec<std::optional<WordBoxNbPredicate>> : FieldCodecCopy<std::optional<WordBoxNbPredicate>> {
    static bool Read(const nlohmann::json& j, std::optional<WordBoxNbPredicate>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Read into a local first, so a failed read leaves the optional as it was.
        WordBoxNbPredicate p;
        if (!FieldCodec<WordBoxNbPredicate>::Read(j, p, ctx)) return false;
        out = p;
        return true;
    }
};
}  // namespace vl

VL_COMPONENT(WordBoxSendMessage)

void WordBoxSendMessage::Describe(vl::Describer<WordBoxSendMessage>& d) {
    d.field("target", &WordBoxSendMessage::target);
    d.field("message", &WordBoxSendMessage::message);
    d.field("defaultParam", &WordBoxSendMessage::defaultParam);
    d.field("predicates", &WordBoxSendMessage::predicates);
    d.field("additionnalPredicate", &WordBoxSendMessage::additionnalPredicate);
    d.message("Speak", &WordBoxSendMessage::Speak);
}

void WordBoxSendMessage::Speak() {
    // Speaking again drops a name still waiting from the previous call, so two names don't
    // overlap.
    StopAllRoutines();
    KidState* state = CurrentKidAccess::State();
    // No child state counts as 0 words, and a predicate for 0 then applies.
    int n = state ? state->GetWordsBoughtCount() : 0;
    if (!target) {
        vl::Log::Warning("WordBoxSendMessage :: Speak :: no target");
        return;
    }
    for (const WordBoxNbPredicate& p : predicates) {
        if (p.compareValue != n) continue;
        target->SendMessage(message, vl::Value(p.validParam));
        // Tested only after a match: the default clip is not followed by the name, even when the
        // additional count equals n.
        if (additionnalPredicate && additionnalPredicate->compareValue == n)
            StartRoutine(SayName(additionnalPredicate->validParam ? additionnalPredicate->validParam->length() : 0.f), "SayName");
        return;
    }
    target->SendMessage(message, vl::Value(defaultParam));
}

vl::Routine WordBoxSendMessage::SayName(float after) {
    co_await vl::Wait(after);
    // The child is looked up after the wait, so the name is that of whoever is current by then.
    KidData* kid = CurrentKidAccess::Kid();
    NameProvider* names = NameProvider::Shared();
    if (!kid || !names) co_return;
    std::shared_ptr<vl::AudioClip> found;
    co_await Utils::LoadAudioClip(names->GetAudioName(kid->firstname.value_or("")),
                                  [&found](std::shared_ptr<vl::AudioClip> c) { found = std::move(c); }, kNameTimeout);
    if (!found || !target) co_return;
    vl::AudioSource::PlayClipAtPoint(found, target->transform()->position(), 1.f);
}
