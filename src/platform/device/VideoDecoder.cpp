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
#endif

namespace vl {

#ifdef VELLORAM_HAVE_FFMPEG

struct VideoDecoder::State {
    std::string path;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    int videoStream = -1;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool drained = false;
    ~State() {
        if (scale) sws_freeContext(scale);
        if (frame) av_frame_free(&frame);
        if (packet) av_packet_free(&packet);
        if (video) avcodec_free_context(&video);
        if (format) avformat_close_input(&format);
    }
};

namespace {

AVCodecContext* OpenCodec(AVFormatContext* fmt, int stream) {
    const AVCodecParameters* par = fmt->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(c, par) < 0 || avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

}  // namespace

VideoDecoder::VideoDecoder() : s_(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::available() { return true; }

bool VideoDecoder::Open(const std::string& path) {
    s_ = std::make_unique<State>();
    s_->path = path;
    if (avformat_open_input(&s_->format, path.c_str(), nullptr, nullptr) < 0) {
        Log::Error("VideoDecoder :: cannot open " + path);
        return false;
    }
    if (avformat_find_stream_info(s_->format, nullptr) < 0) return false;
    s_->videoStream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s_->videoStream >= 0) s_->video = OpenCodec(s_->format, s_->videoStream);
    s_->frame = av_frame_alloc();
    s_->packet = av_packet_alloc();
    return true;
}

double VideoDecoder::duration() const {
    if (!s_->format || s_->format->duration == AV_NOPTS_VALUE) return 0;
    return static_cast<double>(s_->format->duration) / AV_TIME_BASE;
}

int VideoDecoder::width() const { return s_->video ? s_->video->width : 0; }
int VideoDecoder::height() const { return s_->video ? s_->video->height : 0; }

bool VideoDecoder::NextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
    if (!s_->video) return false;
    for (;;) {
        int r = avcodec_receive_frame(s_->video, s_->frame);
        if (r == 0) {
            AVFrame* f = s_->frame;
            s_->scale = sws_getCachedContext(s_->scale, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                             f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            rgba.resize(static_cast<size_t>(f->width) * static_cast<size_t>(f->height) * 4);
            uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {f->width * 4, 0, 0, 0};
            sws_scale(s_->scale, f->data, f->linesize, 0, f->height, dst, dstStride);
            AVRational tb = s_->format->streams[s_->videoStream]->time_base;
            int64_t pts = f->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : f->best_effort_timestamp;
            seconds = static_cast<double>(pts) * av_q2d(tb);
            av_frame_unref(f);
            return true;
        }
        if (r == AVERROR_EOF) return false;
        if (s_->drained) return false;
        // Feed the next packet of the picture stream.
        bool fed = false;
        while (!fed) {
            if (av_read_frame(s_->format, s_->packet) < 0) {
                avcodec_send_packet(s_->video, nullptr);
                s_->drained = true;
                fed = true;
                break;
            }
            if (s_->packet->stream_index == s_->videoStream) {
                avcodec_send_packet(s_->video, s_->packet);
                fed = true;
            }
            av_packet_unref(s_->packet);
        }
    }
}

std::vector<float> VideoDecoder::DecodeAudio() {
    std::vector<float> out;
    // A second reader of the same file, so the picture stream keeps its place.
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, s_->path.c_str(), nullptr, nullptr) < 0) return out;
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        avformat_close_input(&fmt);
        return out;
    }
    int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVCodecContext* c = stream >= 0 ? OpenCodec(fmt, stream) : nullptr;
    if (!c) {
        avformat_close_input(&fmt);
        return out;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, 44100, &c->ch_layout, c->sample_fmt, c->sample_rate, 0, nullptr);
    swr_init(swr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_frame(c, frame) == 0) {
            int maxOut = swr_get_out_samples(swr, frame->nb_samples);
            std::vector<float> buf(static_cast<size_t>(maxOut) * 2);
            uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(buf.data())};
            int n = swr_convert(swr, dst, maxOut, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            if (n > 0) out.insert(out.end(), buf.begin(), buf.begin() + n * 2);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == stream && avcodec_send_packet(c, pkt) == 0) drain();
        av_packet_unref(pkt);
    }
    avcodec_send_packet(c, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    swr_free(&swr);
    avcodec_free_context(&c);
    avformat_close_input(&fmt);
    return out;
}

#else

struct VideoDecoder::State {};
VideoDecoder::VideoDecoder() : s_(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;
bool VideoDecoder::available() { return false; }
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
