// Reading and writing picture files through SDL2_image (PNG, JPEG, BMP, ...).
#pragma once

#include <memory>
#include <string>

#include "engine/render/image.h"

struct SDL_Surface;

namespace engine::sdl_image_io {

// Decodes `fullPath` into RGBA; answers nullptr and the reason in `error` when it cannot.
std::shared_ptr<Image> load(const std::string& fullPath, std::string* error);
// Copies a surface of any pixel format into an RGBA image named `path` and frees the surface; answers
// nullptr and the reason in `error` when it cannot be converted.
std::shared_ptr<Image> fromSurface(SDL_Surface* surface, const std::string& path, std::string* error);
// Writes `image` as PNG; false (with the reason) on failure.
bool savePng(const Image& image, const std::string& fullPath, std::string* error);

}  // namespace engine::sdl_image_io
