// SDL2 renderer backend: device textures per picture, design-to-pixel mapping, scissor clipping, read-back.
#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"

namespace engine {

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    ZS_LOG_ERROR("render: cannot create a %d x %d offscreen surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    ZS_LOG_ERROR("render: cannot create the software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    ZS_LOG_ERROR("render: cannot create a renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  refreshOutputSize();
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::refreshOutputSize() {
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
    width_ = surface_ ? surface_->w : 0;
    height_ = surface_ ? surface_->h : 0;
  }
}

void SdlRenderer::doBeginFrame(uint8_t r, uint8_t g, uint8_t b) {
  refreshOutputSize();  // a window may have been resized since the last frame
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::doEndFrame() {
  SDL_RenderPresent(renderer_);
  releaseDeadTextures();
}

void SdlRenderer::releaseDeadTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlRenderer::textureFor(const Image& image) {
  auto it = textures_.find(image.id());
  if (it != textures_.end()) return it->second.texture;
  if (image.width() <= 0 || image.height() <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (texture == nullptr) {
    ZS_LOG_ERROR("render: cannot create a %d x %d texture: %s", image.width(), image.height(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_[image.id()] = DeviceTexture{image.weak_from_this(), texture};
  return texture;
}

void SdlRenderer::doDrawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  SDL_Texture* texture = nullptr;
  if (image != nullptr) {
    texture = textureFor(*image);
    if (texture == nullptr) return;
  }
  const float s = pixelScale();
  const float h = static_cast<float>(height_);
  scratch_.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex& out = scratch_[static_cast<size_t>(i)];
    out.position.x = v.x * s;
    out.position.y = h - v.y * s;
    out.color = SDL_Color{v.r, v.g, v.b, v.a};
    out.tex_coord.x = v.u;
    out.tex_coord.y = v.v;
  }
  SDL_RenderGeometry(renderer_, texture, scratch_.data(), vertexCount, indices, indexCount);
}

void SdlRenderer::applyClip(const ViewRect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Edges are rounded one by one so that neighbouring clips (the bands around an inverted clip)
  // tile the output without gaps or overlaps.
  const float s = pixelScale();
  const float h = static_cast<float>(height_);
  int left = static_cast<int>(std::lround(clip->x * s));
  int right = static_cast<int>(std::lround((clip->x + clip->w) * s));
  int top = static_cast<int>(std::lround(h - (clip->y + clip->h) * s));
  int bottom = static_cast<int>(std::lround(h - clip->y * s));
  SDL_Rect r{left, top, right - left, bottom - top};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};  // rounds to nothing: clip everything away
  SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Image> SdlRenderer::readPixels() {
  std::vector<uint8_t> px(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  if (px.empty()) return nullptr;
  // Reading the whole output must not be limited by a clip left in force.
  SDL_Rect full{0, 0, width_, height_};
  if (SDL_RenderReadPixels(renderer_, &full, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4) != 0) {
    ZS_LOG_ERROR("render: cannot read pixels back: %s", SDL_GetError());
    return nullptr;
  }
  return std::make_shared<Image>(width_, height_, std::move(px));
}

bool SdlRenderer::screenshot(const std::string& path) {
  auto image = readPixels();
  if (!image) return false;
  std::string error;
  if (!sdl_image_io::savePng(*image, path, &error)) {
    ZS_LOG_ERROR("render: cannot write screenshot \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  ZS_LOG("render: screenshot written to %s", path.c_str());
  return true;
}

}  // namespace engine
