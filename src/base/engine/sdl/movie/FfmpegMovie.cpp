/*
 * Decodes the video stream of a file into tightly packed RGBA pictures and offers this through C
 * functions around an opaque handle. Opening builds the chain of demuxer, decoder, scaler, frame
 * and packet. Each request for a picture then feeds packets to the decoder until a frame comes
 * out, converts it and writes it to the caller's buffer. The handle owns the whole chain, and
 * closing it frees everything.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "base/engine/sdl/movie/MovieModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The video stream of one file, frame by frame, as RGBA pictures.
class FfmpegMovie {
  public:
    ~FfmpegMovie() { Close(); }
    bool Open(const std::string& path, std::string& error);
    bool NextFrame(std::uint8_t* rgba);
    void Close();

    int width_ = 0;
    int height_ = 0;
    double frameSeconds_ = 1.0 / 30;

  private:
    bool Receive(std::uint8_t* rgba);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scale_ = nullptr;
    int stream_ = -1;
    // Set once the file has no more packets; from then on only frames held inside the decoder are
    // left.
    bool draining_ = false;
};

// Copes with a chain built only in part and with repeated calls. The FFmpeg calls that take a
// pointer's address also null it, while sws_freeContext does not, hence the reset at the end.
void FfmpegMovie::Close() {
    if (scale_) sws_freeContext(scale_);
    if (packet_) av_packet_free(&packet_);
    if (frame_) av_frame_free(&frame_);
    if (codec_) avcodec_free_context(&codec_);
    if (format_) avformat_close_input(&format_);
    scale_ = nullptr;
}

bool FfmpegMovie::Open(const std::string& path, std::string& error) {
    // Frees whatever an earlier Open left. The error returns below do no cleanup of their own, as
    // the destructor or the next Open reaches this same call.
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
    // A frame lasts the inverse of the rate: 30000/1001 gives 1001 / 30000, about 0.0334 s.
    // Without a usable rate the value held before stays, at first 1/30.
    if (rate.num > 0 && rate.den > 0) frameSeconds_ = static_cast<double>(rate.den) / rate.num;
    // Source and target sizes are equal, so this converts the pixel format without resizing.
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

// False covers a decoder that wants more input, one that is fully drained and a real error alike;
// NextFrame tells them apart by what it does next.
bool FfmpegMovie::Receive(std::uint8_t* rgba) {
    if (avcodec_receive_frame(codec_, frame_) < 0) return false;
    std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
    // Rows follow each other without padding: a 640 pixel wide picture takes 2560 bytes a row.
    int strides[4] = {width_ * 4, 0, 0, 0};
    sws_scale(scale_, frame_->data, frame_->linesize, 0, height_, planes, strides);
    av_frame_unref(frame_);
    return true;
}

bool FfmpegMovie::NextFrame(std::uint8_t* rgba) {
    if (!codec_) return false;
    for (;;) {
        // The decoder is asked before another packet is read, because one packet may yield several
        // frames or none, and waiting frames must leave before new input is sure to be accepted.
        if (Receive(rgba)) return true;
        if (draining_) return false;
        int rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // End of the file: flush the frames the decoder still holds.
            draining_ = true;
            // A null packet tells the decoder that the input has ended, so the following Receive
            // calls return the frames it kept back for reordering.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // For packets of other streams, such as sound, rc keeps the success of the read and the
        // loop moves on.
        if (packet_->stream_index == stream_) rc = avcodec_send_packet(codec_, packet_);
        // Released before the error check, so that the packet's data is dropped on both paths.
        av_packet_unref(packet_);
        if (rc < 0 && rc != AVERROR(EAGAIN)) return false;
    }
}

}  // namespace

struct PipfoldMovie {
    FfmpegMovie movie;
};

extern "C" {

__attribute__((visibility("default"))) PipfoldMovie* pipfold_movie_open(const char* path,
                                                                        char* error,
                                                                        std::size_t errorSize) {
    auto* movie = new PipfoldMovie;
    std::string why;
    if (movie->movie.Open(path, why)) return movie;
    delete movie;
    if (errorSize > 0) {
        // One byte is kept for the terminator: a size of 8 passes on at most 7 characters. With
        // size 0 the buffer is not touched.
        std::size_t n = std::min(why.size(), errorSize - 1);
        std::memcpy(error, why.data(), n);
        error[n] = '\0';
    }
    return nullptr;
}

__attribute__((visibility("default"))) int pipfold_movie_width(const PipfoldMovie* movie) {
    return movie->movie.width_;
}

__attribute__((visibility("default"))) int pipfold_movie_height(const PipfoldMovie* movie) {
    return movie->movie.height_;
}

__attribute__((visibility("default"))) double pipfold_movie_frame_seconds(
    const PipfoldMovie* movie) {
    return movie->movie.frameSeconds_;
}

__attribute__((visibility("default"))) int pipfold_movie_next(PipfoldMovie* movie,
                                                              std::uint8_t* rgba) {
    return movie->movie.NextFrame(rgba) ? 1 : 0;
}

__attribute__((visibility("default"))) void pipfold_movie_close(PipfoldMovie* movie) {
    // The destructor of the movie inside runs Close, which frees the FFmpeg objects.
    delete movie;
}
}
