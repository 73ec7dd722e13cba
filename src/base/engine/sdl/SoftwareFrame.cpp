/*
 * Ties a surface, a software renderer on it and the drawer together: Create makes them in that
 * order, and each frame is drawn, then flushed, into the surface.
 */
#include "base/engine/sdl/SoftwareFrame.h"

namespace engine {

std::unique_ptr<SoftwareFrame> SoftwareFrame::Create(std::string& error) {
    std::unique_ptr<SoftwareFrame> f(new SoftwareFrame());
    f->surface_ = SDL_CreateRGBSurfaceWithFormat(0, SdlRenderer::kWidth, SdlRenderer::kHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!f->surface_) {
        error = std::string("cannot make the picture surface (") + SDL_GetError() + ")";
        return nullptr;
    }
    f->renderer_ = SDL_CreateSoftwareRenderer(f->surface_);
    if (!f->renderer_) {
        error = std::string("cannot draw into the picture surface (") + SDL_GetError() + ")";
        return nullptr;
    }
    f->draw_ = std::make_unique<SdlRenderer>(f->renderer_, f->surface_);
    return f;
}

SoftwareFrame::~SoftwareFrame() {
    // The drawer's textures belong to the renderer, so it goes first.
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::Draw(Engine& engine) {
    draw_->Draw(engine);
    // SDL batches draws; without the flush the surface could lack the last ones.
    SDL_RenderFlush(renderer_);
}

}  // namespace engine
