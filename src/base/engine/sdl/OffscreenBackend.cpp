/*
 * Runs the engine with no window: the picture is drawn into memory, input comes from a queue the
 * caller fills, and time advances a fixed step at each poll. Render leaves its result in the
 * frame's surface, which the pixel readers and SavePng then look at. Callers count rows from the
 * bottom while the surface stores them from the top, so both pixel readers flip y.
 */
#include "base/engine/sdl/OffscreenBackend.h"

#include <fstream>

#include "base/engine/Engine.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/PngEncoder.h"

namespace engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(std::string& error,
                                                           double frameSeconds) {
    std::unique_ptr<OffscreenBackend> b(new OffscreenBackend());
    b->frameSeconds_ = frameSeconds;
    b->frame_ = SoftwareFrame::Create(error);
    // The other methods use frame_ without a check, so a backend that has none must not leave
    // here.
    if (!b->frame_) return nullptr;
    return b;
}

OffscreenBackend::~OffscreenBackend() = default;

std::vector<InputEvent> OffscreenBackend::PollEvents() {
    // Nothing else moves the clock: after 60 polls at the default step Now() has gone up by about
    // one second.
    now_ += frameSeconds_;
    std::vector<InputEvent> events;
    events.swap(queued_);
    return events;
}

void OffscreenBackend::Render(Engine& engine) {
    frame_->Draw(engine);
}

bool OffscreenBackend::ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > surface()->w || y + h > surface()->h)
        return false;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The area starts at its top row: on a surface 1920 high, y = 100 with h = 50 begins at row
    // 1770.
    SDL_Rect area{x, surface()->h - y - h, w, h};
    return SDL_RenderReadPixels(frame_->renderer(), &area, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                w * 4) == 0;
}

Color OffscreenBackend::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface()->w || y >= surface()->h) return Color::clear();
    int row = surface()->h - 1 - y;
    const auto* p = static_cast<const Uint8*>(surface()->pixels) + row * surface()->pitch + x * 4;
    Uint32 v = *reinterpret_cast<const Uint32*>(p);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(v, surface()->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}

bool OffscreenBackend::SavePng(const std::string& path, std::string& error) const {
    // Our own encoder at its fast setting (libpng's defaults spend several times
    // longer), fed row by row so the frame is not copied whole.
    const int w = surface()->w;
    bool converted = true;
    std::vector<std::uint8_t> bytes =
        PngEncoder::Encode(w, surface()->h, [&](int y, std::uint8_t* rgba) {
            const auto* src = static_cast<const std::uint8_t*>(surface()->pixels) +
                              static_cast<size_t>(y) * static_cast<size_t>(surface()->pitch);
            if (SDL_ConvertPixels(w, 1, surface()->format->format, src, surface()->pitch,
                                  SDL_PIXELFORMAT_RGBA32, rgba, w * 4) != 0) {
                // The callback returns nothing, so a failed row is remembered and reported once
                // encoding is over.
                converted = false;
            }
            // The frame is opaque whatever the last draw left in the alpha channel.
            for (int x = 0; x < w; ++x) rgba[static_cast<size_t>(x) * 4 + 3] = 255;
        });
    if (!converted) {
        error = std::string("cannot read the picture (") + SDL_GetError() + ")";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The stream keeps its failure state, so this one test after the close covers a failed open,
    // write or flush.
    if (bytes.empty() || !file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
