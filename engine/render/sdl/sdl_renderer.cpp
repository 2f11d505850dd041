// SDL2 renderer backend: device textures per picture, design-to-pixel mapping, scissor clipping, read-back.
#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"

namespace engine {

// Draws the base class's triangles and clips with SDL, on a window or into a memory surface. Each
// draw gets a device texture from a cache keyed by picture id, then goes quad by quad through
// copyQuad where the indices allow it, and through geometry otherwise. Both paths and applyClip
// share one mapping: scale by pixelScale, then flip y, because design points grow upward and
// pixels downward. That mapping relies on the output size read at the start of the frame, and the
// texture cache is swept at its end.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
  // A width or height of 0 or less becomes 1, so there is still a surface to draw on.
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
  // The null surface marks a window renderer: isOffscreen reads it and the destructor then has no
  // surface to free.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Stays in force when the renderer reports no formats or lists no 32-bit one with alpha.
  // textureFor relies on four bytes per pixel here.
  textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      // The first 32-bit format with alpha that the renderer lists is its native one.
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BITSPERPIXEL(info.texture_formats[i]) == 32) {
        textureFormat_ = info.texture_formats[i];
        break;
      }
    }
  }
  refreshOutputSize();
}

SdlRenderer::~SdlRenderer() {
  // Order matters: destroying the renderer would also destroy its textures and leave these
  // pointers stale, and the surface goes last because the software renderer draws into it.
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
    // The cache holds pictures weakly, so an expired entry means the last owner is gone and no
    // later draw can ask for this texture.
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlRenderer::textureFor(const Image& image) {
  // A hit returns without looking at the pixels, so a picture is uploaded once per id and later
  // changes to its pixels under that id do not show.
  auto it = textures_.find(image.id());
  if (it != textures_.end()) return it->second.texture;
  if (image.width() <= 0 || image.height() <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (texture == nullptr) {
    ZS_LOG_ERROR("render: cannot create a %d x %d texture: %s", image.width(), image.height(), SDL_GetError());
    return nullptr;
  }
  // Source and target both use four bytes per pixel, so the converted copy has the same size and
  // row length as the original.
  std::vector<uint8_t> converted(image.pixels().size());
  SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.pixels().data(), image.width() * 4,
                    textureFormat_, converted.data(), image.width() * 4);
  SDL_UpdateTexture(texture, nullptr, converted.data(), image.width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // weak_from_this is empty for an Image that no shared_ptr owns; such an entry counts as expired
  // and is freed at the next endFrame.
  textures_[image.id()] = DeviceTexture{image.weak_from_this(), texture};
  return texture;
}

namespace {

// Whether the indices draw whole quads in makeQuad's corner order (0 1 2, 0 2 3 from each base).
bool isQuadList(const int* indices, int indexCount, int vertexCount) {
  // Two quads mean 12 indices and exactly 8 vertices. Shared or unused vertices fail the count and
  // take the triangle path.
  if (indexCount % 6 != 0 || vertexCount != indexCount / 6 * 4) return false;
  for (int q = 0; q < indexCount / 6; ++q) {
    const int* i = indices + q * 6;
    // The second quad has base 4, so its indices must read 4 5 6 4 6 7.
    int b = q * 4;
    if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
  }
  return true;
}

// Compares pixel positions. copyQuad passes sums of two corners, so the centres may differ by
// about 0.005 pixel.
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

// True means the quad is dealt with, even if there was nothing to show. Each false comes before
// any SDL call, so the caller can draw the same quad as triangles without painting it twice.
bool SdlRenderer::copyQuad(const Image* image, SDL_Texture* texture, const Vertex* v) {
  // One colour, and picture coordinates that run along the edges (u along 0→1, v along 0→3).
  for (int k = 1; k < 4; ++k) {
    if (v[k].r != v[0].r || v[k].g != v[0].g || v[k].b != v[0].b || v[k].a != v[0].a) return false;
  }
  if (v[0].u != v[3].u || v[1].u != v[2].u || v[0].v != v[1].v || v[2].v != v[3].v) return false;
  const float s = pixelScale();
  const float h = static_cast<float>(height_);
  float px[4], py[4];
  // Flips y: with an output 800 pixels high and a scale of 2, y 100 lands at 800 - 200 = 600.
  for (int k = 0; k < 4; ++k) px[k] = v[k].x * s, py[k] = h - v[k].y * s;
  // A rectangle: opposite corners share a centre and the two edges are at right angles.
  const float rx = px[1] - px[0], ry = py[1] - py[0];  // along the picture's x
  const float dx = px[0] - px[3], dy = py[0] - py[3];  // along the picture's y (down on screen)
  if (!near(px[0] + px[2], px[1] + px[3]) || !near(py[0] + py[2], py[1] + py[3])) return false;
  const float width = std::sqrt(rx * rx + ry * ry), height = std::sqrt(dx * dx + dy * dy);
  if (width < 1e-3f || height < 1e-3f) return true;  // nothing to see
  // The dot product is width * height * cosine, so the edges may be about half a degree off a
  // right angle.
  if (std::fabs(rx * dx + ry * dy) > 0.01f * width * height) return false;  // sheared
  // The cross product tells the winding: an upright 10 x 20 quad has r (10, 0) and d (0, 20),
  // giving 200; mirrored in x, r is (-10, 0) and it gives -200.
  if (rx * dy - ry * dx < 0) return false;                                  // mirrored by the transform
  // With y pointing down this angle is clockwise, as SDL_RenderCopyExF expects: an edge running
  // straight down, (0, 10), gives 90.
  const double angle = std::atan2(ry, rx) * 180.0 / M_PI;
  // This is the rectangle before rotation, placed around the quad's centre, because SDL turns it
  // about its middle when no pivot is given.
  const SDL_FRect dst{(px[0] + px[2]) / 2 - width / 2, (py[0] + py[2]) / 2 - height / 2, width, height};
  const bool rotated = std::fabs(angle) > 0.01;

  if (texture == nullptr) {
    // A filled rectangle cannot be turned, so a rotated flat quad goes to the triangle path.
    if (rotated) return false;
    SDL_SetRenderDrawColor(renderer_, v[0].r, v[0].g, v[0].b, v[0].a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  const float iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
  int flip = SDL_FLIP_NONE;
  // Corner 3 is the upper left, so t0 is the top of the picture slice and t1 the bottom. A source
  // rectangle cannot have a negative size, so reversed coordinates are swapped and remembered as a
  // flip: u from 1 to 0 becomes 0 to 1, flipped horizontally.
  float u0 = v[0].u, u1 = v[1].u, t0 = v[3].v, t1 = v[0].v;
  if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
  if (t0 > t1) std::swap(t0, t1), flip |= SDL_FLIP_VERTICAL;
  // Fractions become whole texels: in a picture 64 wide, u from 0.25 to 0.5 gives x 16 and width
  // 16.
  const SDL_Rect src{static_cast<int>(std::lround(u0 * iw)), static_cast<int>(std::lround(t0 * ih)),
                     static_cast<int>(std::lround((u1 - u0) * iw)), static_cast<int>(std::lround((t1 - t0) * ih))};
  if (src.w <= 0 || src.h <= 0) return true;
  // Colour, alpha and blend mode stay on the cached texture between draws, so each copy sets all
  // three.
  SDL_SetTextureColorMod(texture, v[0].r, v[0].g, v[0].b);
  SDL_SetTextureAlphaMod(texture, v[0].a);
  // An opaque picture drawn at full opacity is copied, not blended: the same pixels, far cheaper.
  SDL_SetTextureBlendMode(texture, image->isOpaque() && v[0].a == 255 && !rotated ? SDL_BLENDMODE_NONE
                                                                                   : SDL_BLENDMODE_BLEND);
  if (rotated || flip != SDL_FLIP_NONE) {
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  }
  return true;
}

void SdlRenderer::doDrawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  SDL_Texture* texture = nullptr;
  if (image != nullptr) {
    texture = textureFor(*image);
    // Past this point a null texture means flat colour, so a picture without one is skipped rather
    // than drawn as a plain shape.
    if (texture == nullptr) return;
  }
  if (isQuadList(indices, indexCount, vertexCount)) {
    // Quad by quad, in order: rectangles as copies, the odd sheared or mirrored one as two triangles.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < vertexCount / 4; ++q) {
      if (!copyQuad(image, texture, vertices + q * 4)) geometry(texture, vertices + q * 4, 4, kQuad, 6);
    }
    return;
  }
  geometry(texture, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::geometry(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount) {
  // copyQuad may have left this texture on plain copying, which would ignore vertex alpha here.
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const float s = pixelScale();
  const float h = static_cast<float>(height_);
  // The buffer is a member so that its memory is reused from draw to draw.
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
  // Clips meeting at x 10.25 with a scale of 2 share the edge 20.5, which rounds to 21 for both.
  // Rounding a width instead could move one side.
  int left = static_cast<int>(std::lround(clip->x * s));
  int right = static_cast<int>(std::lround((clip->x + clip->w) * s));
  // The top comes from the upper edge: output height 800, scale 2, y 100 and h 50 give top 500 and
  // bottom 600.
  int top = static_cast<int>(std::lround(h - (clip->y + clip->h) * s));
  int bottom = static_cast<int>(std::lround(h - clip->y * s));
  SDL_Rect r{left, top, right - left, bottom - top};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};  // rounds to nothing: clip everything away
  SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Image> SdlRenderer::readPixels() {
  // Rows are packed at width * 4 bytes, the layout Image is given elsewhere; an output without
  // pixels ends in the null below.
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
