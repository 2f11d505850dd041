// The picture cache: weak entries by full path, one log line per missing file.
#include "engine/render/texture_cache.h"

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"

namespace engine {

namespace {

// Magenta with a dark frame: unmistakable on a screenshot, and still shows its extent on magenta art.
std::shared_ptr<Image> makePlaceholder(const std::string& path) {
  const int n = TextureCache::kPlaceholderSize;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      bool frame = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = frame ? 64 : 255;
      p[1] = 0;
      p[2] = frame ? 64 : 255;
      p[3] = 255;
    }
  }
  return std::make_shared<Image>(n, n, std::move(px), path, true);
}

}  // namespace

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

std::shared_ptr<Image> TextureCache::addImage(const std::string& path) {
  std::string full = FileUtils::instance().fullPathForFilename(path);
  auto it = images_.find(full);
  if (it != images_.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  std::string error;
  std::shared_ptr<Image> image = path.empty() ? nullptr : sdl_image_io::load(full, &error);
  if (!image) {
    if (reportedMissing_.insert(full).second) {
      ZS_LOG_ERROR("image: cannot load \"%s\": %s", path.c_str(), path.empty() ? "empty path" : error.c_str());
    }
    image = makePlaceholder(full);
  }
  images_[full] = image;
  // Drop dead entries now and then so the map does not grow with every picture ever shown.
  if (++loadsSincePrune_ >= 64) {
    loadsSincePrune_ = 0;
    for (auto e = images_.begin(); e != images_.end();) e = e->second.expired() ? images_.erase(e) : std::next(e);
  }
  return image;
}

std::shared_ptr<Image> TextureCache::placeholder() {
  static std::weak_ptr<Image> shared;
  auto image = shared.lock();
  if (!image) {
    image = makePlaceholder("");
    shared = image;
  }
  return image;
}

bool TextureCache::isCached(const std::string& path) const {
  auto it = images_.find(FileUtils::instance().fullPathForFilename(path));
  return it != images_.end() && !it->second.expired();
}

size_t TextureCache::liveCount() const {
  size_t n = 0;
  for (const auto& [path, weak] : images_) n += weak.expired() ? 0 : 1;
  return n;
}

}  // namespace engine
