/*
 * Decodes the video stream of a movie file into RGBA pictures, one for each successful NextFrame
 * call. Open must succeed first, as it sets up the decoder, the converter and the frame and packet
 * that are reused for every picture. NextFrame asks the decoder for a picture and feeds it packets
 * until one comes out or the file is used up.
 */
#include "engine/sdl/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

MovieDecoder::~MovieDecoder() {
    Close();
}

void MovieDecoder::Close() {
    // Each pointer is tested because a failed Open can leave only some of them set. The other
    // calls null the pointer they are given; sws_freeContext does not, so `scale_` is reset by
    // hand.
    if (scale_) sws_freeContext(scale_);
    if (packet_) av_packet_free(&packet_);
    if (frame_) av_frame_free(&frame_);
    if (codec_) avcodec_free_context(&codec_);
    if (format_) avformat_close_input(&format_);
    scale_ = nullptr;
}

bool MovieDecoder::Open(const std::string& path, std::string& error) {
    Close();
    if (int rc = avformat_open_input(&format_, path.c_str(), nullptr, nullptr); rc < 0) {
        error = "cannot open " + path + ": " + AvError(rc);
        return false;
    }
    if (int rc = avformat_find_stream_info(format_, nullptr); rc < 0) {
        error = "cannot read " + path + ": " + AvError(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) {
        error = path + " has no video this build can decode";
        return false;
    }
    AVStream* video = format_->streams[stream_];
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, video->codecpar) < 0 ||
        avcodec_open2(codec_, decoder, nullptr) < 0) {
        error = "cannot start the decoder for " + path;
        return false;
    }
    width_ = codec_->width;
    height_ = codec_->height;
    if (width_ <= 0 || height_ <= 0) {
        error = path + " has no picture size";
        return false;
    }
    AVRational rate = av_guess_frame_rate(format_, video, nullptr);
    // A frame lasts the inverse of the rate: 30/1 gives 1/30 of a second. An unknown rate leaves
    // `frameSeconds_` as it was.
    if (rate.num > 0 && rate.den > 0) frameSeconds_ = static_cast<double>(rate.den) / rate.num;
    // Source and target sizes are equal, so this converts only the pixel format.
    scale_ = sws_getContext(width_, height_, codec_->pix_fmt, width_, height_, AV_PIX_FMT_RGBA,
                            SWS_BILINEAR, nullptr, nullptr, nullptr);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!scale_ || !frame_ || !packet_) {
        error = "out of memory opening " + path;
        return false;
    }
    draining_ = false;
    return true;
}

bool MovieDecoder::Receive(std::vector<std::uint8_t>& rgba) {
    // A negative result can mean that the decoder needs more input or has finished; NextFrame
    // tells these apart by `draining_`.
    if (avcodec_receive_frame(codec_, frame_) < 0) return false;
    // Four bytes a pixel with no padding between rows, matching the stride below.
    rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    sws_scale(scale_, frame_->data, frame_->linesize, 0, height_, planes, strides);
    av_frame_unref(frame_);
    return true;
}

bool MovieDecoder::NextFrame(std::vector<std::uint8_t>& rgba) {
    if (!codec_) return false;
    for (;;) {
        // The decoder is asked before more is read, since one packet can yield several frames.
        if (Receive(rgba)) return true;
        if (draining_) return false;
        int rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // End of the file: flush the frames the decoder still holds.
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped, and `rc` keeps the read's success.
        if (packet_->stream_index == stream_) rc = avcodec_send_packet(codec_, packet_);
        // The packet's data must be released before the next read reuses it.
        av_packet_unref(packet_);
        if (rc < 0 && rc != AVERROR(EAGAIN)) return false;
    }
}

}  // namespace engine
