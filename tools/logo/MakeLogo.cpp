// pipfold-make-logo FILE: renders the start-up logo movie (three dice slide
// together and merge into the next value) from the game's own dice pictures
// and encodes it with FFmpeg's libraries. Run once; the result ships in assets/.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "core/GameSprites.h"
#include "core/flow/LogoAnimation.h"

namespace {

using pipfold::LogoAnimation;
// Taken from LogoAnimation so that the canvas and frame count match the positions its stamps are
// given in.
constexpr int kWidth = LogoAnimation::kWidth, kHeight = LogoAnimation::kHeight,
              kFps = LogoAnimation::kFps, kFrames = LogoAnimation::kFrames;

// Draws `src` centred at (cx, cy), `size` pixels wide, with `alpha`, over `dst`.
void Stamp(std::vector<std::uint8_t>& dst, const engine::Pixmap& src, float cx, float cy,
           float size, float alpha) {
    // Source pixels per output pixel: a picture 192 wide drawn at size 96 gives 2. The height
    // below follows from the picture's own proportions.
    float scale = static_cast<float>(src.width()) / size;
    float h = size * static_cast<float>(src.height()) / static_cast<float>(src.width());
    // The covered box, clipped to the canvas. The extra 1 takes in a partly covered last column or
    // row.
    int x0 = std::max(0, static_cast<int>(cx - size / 2)),
        x1 = std::min(kWidth, static_cast<int>(cx + size / 2) + 1);
    int y0 = std::max(0, static_cast<int>(cy - h / 2)),
        y1 = std::min(kHeight, static_cast<int>(cy + h / 2) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int sx = static_cast<int>((static_cast<float>(x) - (cx - size / 2)) * scale);
            int sy = static_cast<int>((static_cast<float>(y) - (cy - h / 2)) * scale);
            // Rounding the box outwards can leave pixels that map just outside the picture; they
            // are skipped. Sampling takes the nearest source pixel without blending neighbours.
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            engine::Color c = src.At(sx, sy);
            float a = c.a * alpha;
            std::uint8_t* p = &dst[(static_cast<size_t>(y) * kWidth + x) * 4];
            // Blends over what is already there: black at alpha 0.5 on white gives 127 after
            // truncation. The fourth byte is not written, so the canvas stays opaque.
            p[0] = static_cast<std::uint8_t>(p[0] * (1 - a) + c.r * 255 * a);
            p[1] = static_cast<std::uint8_t>(p[1] * (1 - a) + c.g * 255 * a);
            p[2] = static_cast<std::uint8_t>(p[2] * (1 - a) + c.b * 255 * a);
        }
    }
}

std::vector<std::uint8_t> Frame(int i) {
    // Filling with 255 starts each frame as opaque white.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 255);
    pipfold::GameSprites::Register();
    auto& library = engine::SpriteLibrary::Instance();
    // Stamps are drawn in list order, so later ones cover earlier ones.
    for (const LogoAnimation::Stamp& s : LogoAnimation::Frame(i)) {
        Stamp(rgba, library.Get(s.sprite)->pixmap, s.x, s.y, s.size, s.alpha);
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pipfold-make-logo FILE.mp4\n");
        return 2;
    }
    const char* path = argv[1];
    AVFormatContext* out = nullptr;
    // With no format given, FFmpeg picks the container from the file name's extension. On failure
    // out stays null, which is tested together with the codec.
    avformat_alloc_output_context2(&out, nullptr, nullptr, path);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!out || !codec) {
        std::fprintf(stderr, "pipfold-make-logo: no MP4 writer or MPEG-4 encoder\n");
        return 1;
    }
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = kWidth;
    enc->height = kHeight;
    // One tick per frame, which lets the loop below use the frame index as its timestamp.
    enc->time_base = {1, kFps};
    enc->framerate = {kFps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->bit_rate = 900000;
    enc->gop_size = 15;
    // Containers with this flag keep the codec headers in the file header instead of in the
    // packets. The encoder has to know before it is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The parameters are copied after opening, because opening may fill in the codec headers the
    // container needs.
    if (avcodec_open2(enc, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, enc) < 0) {
        std::fprintf(stderr, "pipfold-make-logo: cannot start the encoder\n");
        return 1;
    }
    // Only a wish: writing the header may change the stream's time base, which is why drain
    // converts every timestamp.
    stream->time_base = enc->time_base;
    if (avio_open(&out->pb, path, AVIO_FLAG_WRITE) < 0 || avformat_write_header(out, nullptr) < 0) {
        std::fprintf(stderr, "pipfold-make-logo: cannot write %s\n", path);
        return 1;
    }
    SwsContext* toYuv = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight,
                                       AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    // Format and size must be set before av_frame_get_buffer, which works out the planes from
    // them.
    frame->format = enc->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    // Writes out the packets that are ready and stops when the encoder wants more input or has
    // ended. Timestamps go from encoder ticks to stream ticks: at 30 frames per second, tick 3
    // becomes 9000 in a 1/90000 base. The write call takes over the packet's data and leaves it
    // blank, so one packet serves the whole run.
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(out, packet);
        }
    };
    for (int i = 0; i < kFrames; ++i) {
        std::vector<std::uint8_t> rgba = Frame(i);
        const std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {kWidth * 4};
        // The encoder may still hold the previous picture's buffer; this gives the frame a buffer
        // of its own before it is overwritten.
        av_frame_make_writable(frame);
        sws_scale(toYuv, planes, strides, 0, kHeight, frame->data, frame->linesize);
        frame->pts = i;
        avcodec_send_frame(enc, frame);
        drain();
    }
    // A null frame tells the encoder that the input has ended, so the second drain collects what
    // it held back. Both must happen before the trailer is written.
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(out);
    // Closed while out still exists, since the file handle is a member of that context.
    avio_closep(&out->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(toYuv);
    avcodec_free_context(&enc);
    avformat_free_context(out);
    std::printf("wrote %s (%d frames)\n", path, kFrames);
    return 0;
}
