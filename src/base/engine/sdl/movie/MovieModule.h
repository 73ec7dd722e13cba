#pragma once

// The movie player module's entry points. The game loads the module (FFmpeg
// and all it pulls in) only when a movie plays, so starting up, taking
// screenshots and machines without FFmpeg never pay for it.

#include <cstddef>
#include <cstdint>

extern "C" {

struct PipfoldMovie;

// Null on failure, with the reason in `error` (at most `errorSize` bytes, terminated).
PipfoldMovie* pipfold_movie_open(const char* path, char* error, std::size_t errorSize);
int pipfold_movie_width(const PipfoldMovie* movie);
int pipfold_movie_height(const PipfoldMovie* movie);
double pipfold_movie_frame_seconds(const PipfoldMovie* movie);
// Writes the next picture (width * height * 4 bytes of RGBA) into `rgba`; 0 at the end.
int pipfold_movie_next(PipfoldMovie* movie, std::uint8_t* rgba);
void pipfold_movie_close(PipfoldMovie* movie);
}
