// A decoded picture in memory (8-bit RGBA, rows top to bottom), shared by every node that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image final : public std::enable_shared_from_this<Image> {
 public:
  // `pixels` holds width × height × 4 bytes in R, G, B, A order.
  Image(int width, int height, std::vector<uint8_t> pixels, std::string path = {}, bool placeholder = false);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // The file it came from (empty for pictures made in memory, such as rendered text).
  const std::string& path() const { return path_; }
  // True for the stand-in drawn when a file is missing.
  bool isPlaceholder() const { return placeholder_; }
  // Unique for the life of the process; backends key their device textures on it, not on the address.
  uint64_t id() const { return id_; }

  // Every pixel fully opaque (backends may then copy instead of blending).
  bool isOpaque() const { return opaque_; }

  // One pixel as 0xRRGGBBAA (for tests and hit checks); out of range answers 0.
  uint32_t pixelAt(int x, int y) const;

  // A solid picture (placeholders, the white texture under coloured quads).
  static std::shared_ptr<Image> solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::string path_;
  bool placeholder_;
  bool opaque_ = true;
  uint64_t id_;
};

}  // namespace engine
