#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the video stream of a movie file frame by frame as RGBA pictures.
// The decoding (FFmpeg) lives in a module that a process of its own loads for
// each Open, so the game never maps those libraries, before a movie or after
// it. Sound, if any, is ignored.
class MovieDecoder {
  public:
    // The module file; empty looks where Paths::ModulePath says.
    explicit MovieDecoder(std::string modulePath = {});
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    static constexpr const char* kModuleName = "pipfold-movie.so";

    // False, with `error` saying why, when the file has no video the libraries can
    // decode or the module cannot be loaded.
    bool Open(const std::string& path, std::string& error);
    // The next picture (RGBA rows, top first) into `rgba`; false at the end or on a decode error.
    bool NextFrame(std::vector<std::uint8_t>& rgba);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Seconds each frame stays on screen.
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }

  private:
    void Close();

    std::string modulePath_;
    // The decoding process and the pipe its pictures come through.
    int child_ = -1;
    int from_ = -1;
    int width_ = 0;
    int height_ = 0;
    double frameSeconds_ = 1.0 / 30;
};

}  // namespace engine
