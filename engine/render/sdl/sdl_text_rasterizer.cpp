// SDL2_ttf implementation of the text rasteriser, with one open font per (file, size).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <utility>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "engine/render/text_rasterizer.h"

namespace engine::text {

namespace {

// Finds a font file for a name and turns UTF-8 text into a white picture with SDL2_ttf.
// resolveFontPath yields a path, render gets the open font for it from a process-wide cache, and
// fromSurface converts the result. Each failing step has a substitute: the default font for one
// that will not open, then a magenta block when no text can be drawn.
constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

bool ttfReady() {
  // The static runs the start-up once, on first use, and keeps a failure too, so it is not tried
  // again.
  static bool ready = [] {
    if (TTF_Init() != 0) {
      ZS_LOG_ERROR("text: TrueType engine failed to start: %s", TTF_GetError());
      return false;
    }
    return true;
  }();
  return ready;
}

// Fonts stay open for the life of the process: labels are re-rendered often and reopening is slow.
TTF_Font* openFont(const std::string& path, int size) {
  // Never destroyed: closing fonts after the TrueType engine shut down at exit would be worse than keeping them.
  static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
  // Keyed by path alone, so a font that fails at several sizes is logged once.
  static auto& reported = *new std::set<std::string>();
  auto key = std::make_pair(path, size);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* font = ttfReady() ? TTF_OpenFont(path.c_str(), size) : nullptr;
  if (font == nullptr && reported.insert(path).second) {
    ZS_LOG_ERROR("text: cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
  }
  // A failed open is stored as null, and later calls return that without touching the file again.
  fonts[key] = font;
  return font;
}

std::shared_ptr<Image> missingFontBlock(const std::string& utf8, int size) {
  int chars = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): a two-byte
  // letter adds 1.
  for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80 ? 1 : 0;
  // Assumes a character is 0.6 of the size wide: 5 characters at size 20 give 60 pixels.
  int w = chars * size * 6 / 10;
  return Image::solid(w > 0 ? w : 1, size > 0 ? size : 1, 255, 0, 255, 255);
}

}  // namespace

const char* defaultFontPath() { return kLiberationSans; }

std::string resolveFontPath(const std::string& fontName) {
  FileUtils& files = FileUtils::instance();
  if (!fontName.empty()) {
    // A plain name such as "Arial" skips the direct lookup. A name with a slash or dot that is not
    // found still gets the bundled try below.
    bool looksLikeFile = fontName.find('/') != std::string::npos || fontName.find('.') != std::string::npos;
    if (looksLikeFile) {
      std::string full = files.fullPathForFilename(fontName);
      if (files.isFileExist(full)) return full;
    }
    std::string bundled = files.fullPathForFilename("fonts/" + fontName + ".ttf");
    if (files.isFileExist(bundled)) return bundled;
  }
  return kLiberationSans;
}

std::shared_ptr<Image> render(const std::string& utf8, const std::string& fontPath, int pixelSize, Align align,
                              int wrapWidth) {
  // Answered before a font is opened, so empty text works without one.
  if (utf8.empty()) return std::make_shared<Image>(0, 0, std::vector<uint8_t>{});
  int size = pixelSize > 0 ? pixelSize : 1;
  TTF_Font* font = openFont(fontPath, size);
  if (font == nullptr && fontPath != kLiberationSans) font = openFont(kLiberationSans, size);
  if (font == nullptr) return missingFontBlock(utf8, size);

  // The cached font is shared and keeps the alignment of its last use, so it is set for each text.
  TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Color white{255, 255, 255, 255};
  // Wrap length 0: lines break only at '\n'.
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, wrapWidth > 0 ? uint32_t(wrapWidth) : 0);
  if (raw == nullptr) {
    ZS_LOG_WARN("text: cannot render \"%s\": %s", utf8.c_str(), TTF_GetError());
    return missingFontBlock(utf8, size);
  }
  // fromSurface frees raw on success and failure alike, so there is nothing to release here.
  std::shared_ptr<Image> image = sdl_image_io::fromSurface(raw, {}, nullptr);
  return image ? image : missingFontBlock(utf8, size);
}

}  // namespace engine::text
