// SDL2_image decoding to our RGBA layout, and PNG writing.
#include "engine/render/sdl/sdl_image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine::sdl_image_io {

// Moves pictures between SDL surfaces and Image, whose pixels are RGBA bytes with no padding
// between rows. Loading decodes a file to a surface and leaves conversion and freeing to
// fromSurface; saving wraps the image's own pixels in a temporary surface.
std::shared_ptr<Image> load(const std::string& fullPath, std::string* error) {
  SDL_Surface* raw = IMG_Load(fullPath.c_str());
  if (raw == nullptr) {
    if (error) *error = IMG_GetError();
    return nullptr;
  }
  return fromSurface(raw, fullPath, error);
}

std::shared_ptr<Image> fromSurface(SDL_Surface* surface, const std::string& path, std::string* error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Released before the result is checked, so the caller has given the surface up even when
  // conversion fails.
  SDL_FreeSurface(surface);
  if (rgba == nullptr) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because the pitch, the surface's bytes per row, can be larger than w * 4.
    std::memcpy(&px[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  auto image = std::make_shared<Image>(rgba->w, rgba->h, std::move(px), path);
  SDL_FreeSurface(rgba);
  return image;
}

bool savePng(const Image& image, const std::string& fullPath, std::string* error) {
  // The surface borrows the pixels instead of copying them, so freeing it below leaves the image
  // intact.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()), image.width(),
                                                      image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, fullPath.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine::sdl_image_io
