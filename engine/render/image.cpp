// Decoded pictures.
#include "engine/render/image.h"

#include <atomic>

namespace engine {

namespace {
// Keeps decoded RGBA pixels with facts computed once at construction: a process-wide id and
// whether the picture is opaque. The counter is atomic, so images built on different threads still
// get different ids.
std::atomic<uint64_t> nextImageId{1};
}

Image::Image(int width, int height, std::vector<uint8_t> pixels, std::string path, bool placeholder)
    : width_(width), height_(height), pixels_(std::move(pixels)), path_(std::move(path)),
      placeholder_(placeholder), id_(nextImageId++) {
  // Forces the buffer to the stated size, treating negative dimensions as 0. Missing bytes become
  // 0, so padded pixels are transparent and clear the opaque flag below.
  pixels_.resize(static_cast<size_t>(width_ > 0 ? width_ : 0) * static_cast<size_t>(height_ > 0 ? height_ : 0) * 4);
  for (size_t i = 3; i < pixels_.size(); i += 4) {
    if (pixels_[i] != 255) {
      opaque_ = false;
      break;
    }
  }
}

uint32_t Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Rows are stored without padding: in a picture 2 wide, pixel (1, 1) starts at byte (1 × 2 + 1)
  // × 4 = 12.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::shared_ptr<Image> Image::solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  return std::make_shared<Image>(width, height, std::move(px));
}

}  // namespace engine
