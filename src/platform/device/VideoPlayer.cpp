/*
 * Plays one movie at a time, held in gMovie from Play until Finish. Play opens the file, decodes
 * the whole sound track and starts it in the mixer before it returns. From then on VideoSystem
 * drives the movie each frame: OnInput checks for a skip, moves the clock and picks the picture,
 * and OnDraw uploads that picture and draws it. Skip, natural end, Stop, a second Play and
 * shutdown all end in Finish, which releases what the movie holds.
 */
#include "platform/device/VideoPlayer.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/EngineSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/VideoDecoder.h"
#include "platform/input/Input.h"
#include "platform/physics/PointerEvents.h"
#include "platform/render/RenderBackend.h"

namespace vl {
namespace {

struct Movie {
    std::unique_ptr<VideoDecoder> decoder;
    Color background;
    std::function<void()> finished;
    double elapsed = 0;
    double length = 0;
    bool decodePictures = false;
    // The picture decoded ahead, waiting for its time, while shown is the one on screen.
    std::vector<std::uint8_t> next;
    std::vector<std::uint8_t> shown;
    // The time of the picture in next, in seconds; negative until the first one is decoded.
    double nextTime = -1;
    bool ended = false;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* textureOwner = nullptr;
    // 0 means the movie has no sound playing, and Finish then leaves the mixer alone.
    AudioMixer::VoiceId voice = 0;
    int overlay = 0;
};

std::unique_ptr<Movie> gMovie;
bool gSkipped = false;
// The callback of a Play that failed, kept for the next OnInput so that it does not run inside
// Play itself.
std::function<void()> gPendingFinish;

void Finish(bool skipped) {
    if (!gMovie) return;
    // Taken out of gMovie before anything else, so the callback at the end finds no movie playing
    // and may start another with Play. gSkipped is set before it too, so the callback can read
    // skipped().
    std::unique_ptr<Movie> m = std::move(gMovie);
    gSkipped = skipped;
    if (m->texture) SDL_DestroyTexture(m->texture);
    if (m->voice)
        if (AudioMixer* mixer = AudioSystem::Mixer()) mixer->Stop(m->voice, Time::time);
    PointerEvents::RemoveOverlay(m->overlay);
    Log::Info(skipped ? "VideoPlayer :: movie skipped" : "VideoPlayer :: movie ended");
    if (m->finished) m->finished();
}

// Advances the movie, skips it on a touch, draws it over everything.
class VideoSystem : public EngineSystem {
public:
    explicit VideoSystem(Engine& engine) : engine_(engine) {}
    ~VideoSystem() override {
        gPendingFinish = nullptr;
        // The other systems may be gone already: touch none of them.
        if (gMovie) {
            // No game callback runs during shutdown, and a voice of 0 keeps Finish away from the
            // mixer.
            gMovie->finished = nullptr;
            gMovie->voice = 0;
            Finish(false);
        }
    }

    void OnInput() override {
        if (gPendingFinish) {
            // Moved out and cleared before the call, because the callback may call Play, which can
            // fail and store a new one here.
            auto f = std::move(gPendingFinish);
            gPendingFinish = nullptr;
            f();
        }
        if (!gMovie) return;
        bool touched = Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Escape);
        for (const Touch& t : Input::touches()) touched = touched || t.phase == TouchPhase::Began;
        // Tested before the clock moves, so a touch on the frame that would have ended the movie
        // still counts as a skip.
        if (touched) return Finish(true);
        gMovie->elapsed += Time::deltaTime;
        // The length alone decides the end, not the last picture: with a length of 2 seconds and
        // steps of 0.5 the movie ends on the fourth step.
        if (gMovie->elapsed >= gMovie->length) return Finish(false);
        if (gMovie->decodePictures) Advance(*gMovie);
    }

    // Asks for frames without pause while a movie plays or a callback waits; otherwise that
    // callback could be left waiting.
    double SecondsUntilWork() const override { return gMovie || gPendingFinish ? 0 : kNoWork; }

    void OnDraw(RenderBackend& backend) override {
        if (!gMovie) return;
        // The movie's pictures are not in the frame's record: every frame of it is drawn.
        backend.Invalidate();
        SDL_Renderer* r = backend.Target();
        if (!r) return;
        const Color& bg = gMovie->background;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255), static_cast<Uint8>(bg.b * 255), 255);
        SDL_RenderFillRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        Movie& m = *gMovie;
        int w = m.decoder->width(), h = m.decoder->height();
        // Until a first picture is decoded, the background is all there is to draw.
        if (w <= 0 || h <= 0 || m.nextTime < 0) return;
        // A texture belongs to the renderer that created it, so a new target needs a new texture.
        if (!m.texture || m.textureOwner != r) {
            if (m.texture) SDL_DestroyTexture(m.texture);
            m.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            m.textureOwner = r;
        }
        if (!m.texture) return;
        SDL_UpdateTexture(m.texture, nullptr, m.shown.data(), w * 4);
        // Fill the screen keeping the proportions (the background shows at two edges).
        double k = std::min(static_cast<double>(backend.width()) / w, static_cast<double>(backend.height()) / h);
        // A 1280 by 720 movie on a 1080 by 1920 screen gets k = min(0.84375, 2.67), so it is drawn
        // 1080 by 607 at y 656, with background above and below.
        SDL_Rect dst{static_cast<int>((backend.width() - w * k) / 2), static_cast<int>((backend.height() - h * k) / 2),
                     static_cast<int>(w * k), static_cast<int>(h * k)};
        SDL_RenderCopy(r, m.texture, nullptr, &dst);
    }

private:
    // With pictures at 0, 0.04 and 0.08 and elapsed at 0.05, the loop passes over 0, leaves 0.04
    // in shown and 0.08 in next, and stops. Late pictures are decoded but not drawn, so the movie
    // keeps up with the clock. After the last one, shown stays as it is.
    static void Advance(Movie& m) {
        // Show the latest picture whose time has come.
        while (!m.ended) {
            if (m.nextTime < 0 || m.nextTime <= m.elapsed) {
                if (m.nextTime >= 0) m.shown = m.next;
                double t = 0;
                if (!m.decoder->NextFrame(m.next, t)) {
                    m.ended = true;
                    break;
                }
                m.nextTime = t;
                // The first picture is shown at once, even if its time is still ahead.
                if (m.shown.empty()) m.shown = m.next;
                if (t > m.elapsed) break;
            } else {
                break;
            }
        }
    }

    Engine& engine_;
};
VL_ENGINE_SYSTEM(VideoSystem, 950)

}  // namespace

bool VideoPlayer::Play(const std::string& path, const Color& background, std::function<void()> finished) {
    if (gMovie) {
        // A movie replaced by another ends without its callback.
        gMovie->finished = nullptr;
        Finish(false);
    }
    auto m = std::make_unique<Movie>();
    m->decoder = std::make_unique<VideoDecoder>();
    // A length of 0 means unknown, and without a length OnInput could not tell when to end.
    if (!m->decoder->Open(path) || m->decoder->duration() <= 0) {
        Log::Error("VideoPlayer :: cannot play " + path);
        gPendingFinish = std::move(finished);
        return false;
    }
    m->background = background;
    m->finished = std::move(finished);
    m->length = m->decoder->duration();
    // Headless runs decode too: a screenshot then shows the movie.
    m->decodePictures = true;
    {
        std::vector<float> sound = m->decoder->DecodeAudio();
        AudioMixer* mixer = AudioSystem::Mixer();
        if (!sound.empty() && mixer) {
            auto clip = std::make_shared<AudioClip>();
            clip->SetName("movie");
            clip->Assign(std::move(sound), 2, 44100);
            m->voice = mixer->Play(clip, 1, false, false, "VideoPlayer", Time::time);
        }
    }
    m->overlay = PointerEvents::AddOverlay([](const Vector2&) { return true; });
    gSkipped = false;
    gMovie = std::move(m);
    Log::Info("VideoPlayer :: playing " + path);
    return true;
}

bool VideoPlayer::isPlaying() { return gMovie != nullptr; }
void VideoPlayer::Stop() { Finish(false); }
double VideoPlayer::time() { return gMovie ? gMovie->elapsed : 0; }
double VideoPlayer::duration() { return gMovie ? gMovie->length : 0; }
bool VideoPlayer::skipped() { return gSkipped; }

}  // namespace vl
