/*
 * Decodes movie files into RGBA pictures and stereo sound through FFmpeg functions looked up at
 * run time. Api holds one function table for the whole program, filled by whichever thread asks
 * first, and VL_FF reads each function from it. Open builds a State with the demuxer, the picture
 * decoder and a reusable frame and packet; NextFrame then pulls one picture per call out of that
 * State. DecodeAudio needs a successful Open as well, but takes just the path from it and works
 * with contexts of its own. Without VELLORAM_HAVE_FFMPEG the stubs at the end stand in.
 */
#include "platform/device/VideoDecoder.h"

#include "platform/core/Log.h"

#ifdef VELLORAM_HAVE_FFMPEG
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include <dlfcn.h>

#include <future>
#include <mutex>
#endif

namespace vl {

#ifdef VELLORAM_HAVE_FFMPEG

namespace {

// FFmpeg and the ~130 libraries it pulls in cost about 40 ms in the dynamic
// loader before main, for a movie that plays once at boot. So the program is
// not linked against them: they are opened here, by the sonames of the
// headers we compiled against, the first time a movie is wanted (or early, on
// a thread of their own, see Preload).
#define VL_FFMPEG_FUNCTIONS(X)                                                                                          \
    X(avformat, avformat_open_input)                                                                                    \
    X(avformat, avformat_find_stream_info)                                                                              \
    X(avformat, av_find_best_stream)                                                                                    \
    X(avformat, avformat_close_input)                                                                                   \
    X(avformat, av_read_frame)                                                                                          \
    X(avcodec, avcodec_find_decoder)                                                                                    \
    X(avcodec, avcodec_alloc_context3)                                                                                  \
    X(avcodec, avcodec_parameters_to_context)                                                                           \
    X(avcodec, avcodec_open2)                                                                                           \
    X(avcodec, avcodec_free_context)                                                                                    \
    X(avcodec, avcodec_send_packet)                                                                                     \
    X(avcodec, avcodec_receive_frame)                                                                                   \
    X(avcodec, av_packet_alloc)                                                                                         \
    X(avcodec, av_packet_free)                                                                                          \
    X(avcodec, av_packet_unref)                                                                                         \
    X(avutil, av_frame_alloc)                                                                                           \
    X(avutil, av_frame_free)                                                                                            \
    X(avutil, av_frame_unref)                                                                                           \
    X(swscale, sws_getCachedContext)                                                                                    \
    X(swscale, sws_scale)                                                                                               \
    X(swscale, sws_freeContext)                                                                                         \
    X(swresample, swr_alloc_set_opts2)                                                                                  \
    X(swresample, swr_init)                                                                                             \
    X(swresample, swr_get_out_samples)                                                                                  \
    X(swresample, swr_convert)                                                                                          \
    X(swresample, swr_free)

// One pointer for each entry of VL_FFMPEG_FUNCTIONS, so a name added to that list is both declared
// here and looked up in LoadFfmpeg. Call through the pointers when loaded is true; after a failed
// load some or all of them are still null.
struct Ffmpeg {
// decltype takes the type from FFmpeg's header without evaluating the name, so no link-time
// reference to the library arises. The leading :: is needed because the member has the same name
// as the function.
#define VL_FFMPEG_POINTER(lib, fn) decltype(&::fn) fn = nullptr;
    VL_FFMPEG_FUNCTIONS(VL_FFMPEG_POINTER)
#undef VL_FFMPEG_POINTER
    bool loaded = false;
    // Names the first library or function that could not be found, since the load stops there.
    std::string error;
};

// Opens the libraries, then fills the table entry by entry. loaded is set as the last step, so a
// table that lacks even one function counts as not loaded.
Ffmpeg LoadFfmpeg() {
    Ffmpeg f;
    // Dependencies first, so each library finds the ones it needs already open.
    const std::pair<const char*, std::string> libs[] = {
        {"avutil", "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR)},
        {"swresample", "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR)},
        {"swscale", "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR)},
        {"avcodec", "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR)},
        {"avformat", "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)},
    };
    void* handles[std::size(libs)] = {};
    // The major number in each file name ties the library to the headers: if
    // LIBAVUTIL_VERSION_MAJOR is 58, the name is libavutil.so.58, and a system with another major
    // fails here. That matters because the code below reads fields of AVFrame and AVCodecContext
    // directly, and their layout may change between majors.
    for (size_t i = 0; i < std::size(libs); ++i) {
        // Never closed: the decoder may be used until the program ends.
        handles[i] = dlopen(libs[i].second.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            // dlerror may return null, which must not be appended to a string.
            const char* why = dlerror();
            f.error = libs[i].second + ": " + (why ? why : "not found");
            return f;
        }
    }
    // RTLD_LOCAL keeps the symbols out of the global scope, so each lookup goes through the handle
    // of its own library. The first column of VL_FFMPEG_FUNCTIONS must therefore match a name in
    // libs.
    auto handleOf = [&](std::string_view lib) {
        for (size_t i = 0; i < std::size(libs); ++i)
            if (lib == libs[i].first) return handles[i];
        return static_cast<void*>(nullptr);
    };
#define VL_FFMPEG_LOOKUP(lib, fn)                                                      \
    f.fn = reinterpret_cast<decltype(f.fn)>(dlsym(handleOf(#lib), #fn));               \
    if (!f.fn) {                                                                         \
        f.error = std::string("lib" #lib " has no " #fn);                              \
        return f;                                                                        \
    }
    // Expands to one lookup per function. The cast gives dlsym's untyped address the type that the
    // header declares.
    VL_FFMPEG_FUNCTIONS(VL_FFMPEG_LOOKUP)
#undef VL_FFMPEG_LOOKUP
    f.loaded = true;
    return f;
}

std::once_flag gLoadOnce;
// Must stay declared before gPreload: globals are destroyed in reverse order, so gPreload's
// destructor waits for the loading thread while this table still exists for it to write to.
Ffmpeg gFfmpeg;
// The early load's thread; its future waits for it when the program ends.
std::future<void> gPreload;

// Callers that arrive during the load block in call_once until it is over, so none sees a
// half-written table. A failed load is not tried again: the warning appears once and later calls
// get the table with loaded still false.
const Ffmpeg& Api() {
    std::call_once(gLoadOnce, [] {
        gFfmpeg = LoadFfmpeg();
        if (!gFfmpeg.loaded) Log::Warning("VideoDecoder :: cannot load the movie decoder (" + gFfmpeg.error + "), no movie plays");
    });
    return gFfmpeg;
}

}  // namespace

// Calls below go through the loaded table under their usual names.
#define VL_FF(fn) Api().fn

// What one opened movie owns. Replacing or destroying it releases everything, which lets Open
// return early at any step without cleaning up.
struct VideoDecoder::State {
    std::string path;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    int videoStream = -1;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Set once the decoder has been told that no more packets come; NextFrame then reads no
    // further from the file.
    bool drained = false;
    // The null checks also cover a failed load: nothing was allocated then, so none of the table's
    // null function pointers is called.
    ~State() {
        if (scale) VL_FF(sws_freeContext)(scale);
        if (frame) VL_FF(av_frame_free)(&frame);
        if (packet) VL_FF(av_packet_free)(&packet);
        if (video) VL_FF(avcodec_free_context)(&video);
        if (format) VL_FF(avformat_close_input)(&format);
    }
};

namespace {

// Returns an opened decoder for one stream, or null when FFmpeg has none for its format or it does
// not open. The caller owns the result and frees it with avcodec_free_context. Used for pictures
// and for sound.
AVCodecContext* OpenCodec(AVFormatContext* fmt, int stream) {
    const AVCodecParameters* par = fmt->streams[stream]->codecpar;
    const AVCodec* codec = VL_FF(avcodec_find_decoder)(par->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* c = VL_FF(avcodec_alloc_context3)(codec);
    // The stream's parameters (size, sample format, extra data) must be in the context before
    // avcodec_open2, as many decoders cannot start without them.
    if (VL_FF(avcodec_parameters_to_context)(c, par) < 0 || VL_FF(avcodec_open2)(c, codec, nullptr) < 0) {
        VL_FF(avcodec_free_context)(&c);
        return nullptr;
    }
    return c;
}

}  // namespace

VideoDecoder::VideoDecoder() : s_(std::make_unique<State>()) {}
// Defined here, where State is complete, because the header merely declares it and unique_ptr
// needs the full type to delete it.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::available() { return Api().loaded; }

void VideoDecoder::Preload() {
    static std::once_flag started;
    // The future has to be kept: the destructor of one returned by std::async waits for the task,
    // so a discarded one would make Preload block for the whole load.
    std::call_once(started, [] { gPreload = std::async(std::launch::async, [] { Api(); }); });
}

// Returns true for a file without a usable picture stream too: video stays null, width and height
// are 0 and NextFrame returns false, while DecodeAudio still works.
bool VideoDecoder::Open(const std::string& path) {
    // Drops the previous movie first, so after a failed Open nothing of it is left.
    s_ = std::make_unique<State>();
    if (!available()) {
        Log::Error("VideoDecoder :: no movie decoder, cannot play " + path);
        return false;
    }
    s_->path = path;
    if (VL_FF(avformat_open_input)(&s_->format, path.c_str(), nullptr, nullptr) < 0) {
        Log::Error("VideoDecoder :: cannot open " + path);
        return false;
    }
    // The format context stays in s_ on this path; State closes it.
    if (VL_FF(avformat_find_stream_info)(s_->format, nullptr) < 0) return false;
    s_->videoStream = VL_FF(av_find_best_stream)(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s_->videoStream >= 0) s_->video = OpenCodec(s_->format, s_->videoStream);
    s_->frame = VL_FF(av_frame_alloc)();
    s_->packet = VL_FF(av_packet_alloc)();
    return true;
}

// 0 stands for both "nothing open" and "length unknown", so callers must not take it for a real
// length.
double VideoDecoder::duration() const {
    if (!s_->format || s_->format->duration == AV_NOPTS_VALUE) return 0;
    // FFmpeg counts the length in units of 1/AV_TIME_BASE, microseconds: 12500000 gives 12.5
    // seconds.
    return static_cast<double>(s_->format->duration) / AV_TIME_BASE;
}

int VideoDecoder::width() const { return s_->video ? s_->video->width : 0; }
int VideoDecoder::height() const { return s_->video ? s_->video->height : 0; }

// Alternates between asking the decoder for a picture and feeding it a packet, since one packet
// need not yield one picture. On false, rgba and seconds keep their earlier values.
bool VideoDecoder::NextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
    if (!s_->video) return false;
    for (;;) {
        int r = VL_FF(avcodec_receive_frame)(s_->video, s_->frame);
        if (r == 0) {
            AVFrame* f = s_->frame;
            // Reuses the converter while size and pixel format stay the same and replaces it when
            // a frame differs, so s_->scale must take the returned pointer each time.
            s_->scale = VL_FF(sws_getCachedContext)(s_->scale, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                             f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            // Four bytes per pixel with no padding between rows: 1280 by 720 needs 3686400 bytes,
            // and a row is 5120 bytes long.
            rgba.resize(static_cast<size_t>(f->width) * static_cast<size_t>(f->height) * 4);
            uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {f->width * 4, 0, 0, 0};
            VL_FF(sws_scale)(s_->scale, f->data, f->linesize, 0, f->height, dst, dstStride);
            AVRational tb = s_->format->streams[s_->videoStream]->time_base;
            int64_t pts = f->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : f->best_effort_timestamp;
            // Timestamps count in the stream's own time base: 1024 at 1/12800 is 0.08 seconds. A
            // frame without a timestamp gets 0.
            seconds = static_cast<double>(pts) * av_q2d(tb);
            VL_FF(av_frame_unref)(f);
            return true;
        }
        if (r == AVERROR_EOF) return false;
        // With the input used up, any result other than a picture ends the movie.
        if (s_->drained) return false;
        // Feed the next packet of the picture stream.
        bool fed = false;
        while (!fed) {
            if (VL_FF(av_read_frame)(s_->format, s_->packet) < 0) {
                // The file is at its end or unreadable. A null packet makes the decoder give out
                // the pictures it still holds back, so the outer loop goes on until those are
                // delivered.
                VL_FF(avcodec_send_packet)(s_->video, nullptr);
                s_->drained = true;
                fed = true;
                break;
            }
            if (s_->packet->stream_index == s_->videoStream) {
                VL_FF(avcodec_send_packet)(s_->video, s_->packet);
                fed = true;
            }
            // Each packet read holds a reference to its data, so packets of other streams are
            // released here too.
            VL_FF(av_packet_unref)(s_->packet);
        }
    }
}

// Decodes the whole track into memory before returning. The result is empty when the file cannot
// be read or has no sound that can be decoded.
std::vector<float> VideoDecoder::DecodeAudio() {
    std::vector<float> out;
    // A second reader of the same file, so the picture stream keeps its place.
    AVFormatContext* fmt = nullptr;
    if (VL_FF(avformat_open_input)(&fmt, s_->path.c_str(), nullptr, nullptr) < 0) return out;
    if (VL_FF(avformat_find_stream_info)(fmt, nullptr) < 0) {
        VL_FF(avformat_close_input)(&fmt);
        return out;
    }
    int stream = VL_FF(av_find_best_stream)(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVCodecContext* c = stream >= 0 ? OpenCodec(fmt, stream) : nullptr;
    if (!c) {
        VL_FF(avformat_close_input)(&fmt);
        return out;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Converts whatever layout, format and rate the decoder delivers to interleaved stereo floats
    // at 44100 Hz.
    VL_FF(swr_alloc_set_opts2)(&swr, &stereo, AV_SAMPLE_FMT_FLT, 44100, &c->ch_layout, c->sample_fmt, c->sample_rate, 0, nullptr);
    VL_FF(swr_init)(swr);
    AVPacket* pkt = VL_FF(av_packet_alloc)();
    AVFrame* frame = VL_FF(av_frame_alloc)();
    // Takes every frame the decoder has ready, resamples it and appends it to out.
    auto drain = [&] {
        while (VL_FF(avcodec_receive_frame)(c, frame) == 0) {
            // An upper bound that includes samples held inside the resampler; swr_convert returns
            // the real count. Both count per channel, hence the factor 2: 1024 samples at 48000 Hz
            // become about 941, or 1882 floats.
            int maxOut = VL_FF(swr_get_out_samples)(swr, frame->nb_samples);
            std::vector<float> buf(static_cast<size_t>(maxOut) * 2);
            uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(buf.data())};
            int n = VL_FF(swr_convert)(swr, dst, maxOut, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            if (n > 0) out.insert(out.end(), buf.begin(), buf.begin() + n * 2);
            VL_FF(av_frame_unref)(frame);
        }
    };
    while (VL_FF(av_read_frame)(fmt, pkt) >= 0) {
        // Drained after each packet, so the decoder has room for the next one.
        if (pkt->stream_index == stream && VL_FF(avcodec_send_packet)(c, pkt) == 0) drain();
        VL_FF(av_packet_unref)(pkt);
    }
    // The null packet releases the frames the decoder still holds, which would otherwise be
    // missing from the end of the sound.
    VL_FF(avcodec_send_packet)(c, nullptr);
    drain();
    VL_FF(av_frame_free)(&frame);
    VL_FF(av_packet_free)(&pkt);
    VL_FF(swr_free)(&swr);
    VL_FF(avcodec_free_context)(&c);
    VL_FF(avformat_close_input)(&fmt);
    return out;
}

#else

// Empty, but it must exist: the constructor and destructor below need a complete type.
struct VideoDecoder::State {};
VideoDecoder::VideoDecoder() : s_(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;
bool VideoDecoder::available() { return false; }
void VideoDecoder::Preload() {}
bool VideoDecoder::Open(const std::string& path) {
    Log::Error("VideoDecoder :: this build has no FFmpeg, cannot play " + path);
    return false;
}
double VideoDecoder::duration() const { return 0; }
int VideoDecoder::width() const { return 0; }
int VideoDecoder::height() const { return 0; }
bool VideoDecoder::NextFrame(std::vector<std::uint8_t>&, double&) { return false; }
std::vector<float> VideoDecoder::DecodeAudio() { return {}; }

#endif

}  // namespace vl
