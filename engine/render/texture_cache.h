// Pictures loaded from files, shared by path and freed as soon as no node holds them.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/image.h"

namespace engine {

class TextureCache final {
 public:
  static TextureCache& instance();

  // The picture at `path` (relative to the resource root, or absolute). Never null: a file that is
  // missing or unreadable is logged once and answered with a magenta placeholder of kPlaceholderSize,
  // so the gap shows on screen and on screenshots.
  std::shared_ptr<Image> addImage(const std::string& path);

  // The magenta stand-in itself, for other missing things (an unknown armature) that already logged.
  std::shared_ptr<Image> placeholder();

  // Whether a picture for `path` is currently held by someone (tests of the freeing rule).
  bool isCached(const std::string& path) const;
  // How many distinct pictures are alive.
  size_t liveCount() const;

  static constexpr int kPlaceholderSize = 64;

 private:
  TextureCache() = default;
  std::map<std::string, std::weak_ptr<Image>> images_;
  std::set<std::string> reportedMissing_;
  int loadsSincePrune_ = 0;
};

}  // namespace engine
