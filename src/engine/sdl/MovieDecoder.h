#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Reads the video stream of a movie file frame by frame as RGBA pictures,
// with FFmpeg's libraries. Sound, if any, is ignored.
class MovieDecoder {
  public:
    MovieDecoder() = default;
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // False, with `error` saying why, when the file has no video the libraries can decode.
    bool Open(const std::string& path, std::string& error);
    // The next picture (RGBA rows, top first) into `rgba`; false at the end or on a decode error.
    bool NextFrame(std::vector<std::uint8_t>& rgba);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Seconds each frame stays on screen.
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }

  private:
    bool Receive(std::vector<std::uint8_t>& rgba);
    void Close();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scale_ = nullptr;
    int stream_ = -1;
    int width_ = 0;
    int height_ = 0;
    double frameSeconds_ = 1.0 / 30;
    bool draining_ = false;
};

}  // namespace engine
