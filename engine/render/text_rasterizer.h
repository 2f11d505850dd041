// Turns text into a picture: font lookup by name and TrueType rasterising, independent of any renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine::text {

enum class Align { Left, Center, Right };

// The file behind a font name. A name that is a path to a file (absolute, or under the resource root)
// is used as it is; otherwise a bundled "fonts/<name>.ttf" under the resource root wins; everything
// else, "Arial" included, is Liberation Sans from the system's fonts-liberation2.
std::string resolveFontPath(const std::string& fontName);

// The system font every unknown name falls back to.
const char* defaultFontPath();

// White text with anti-aliased alpha on a transparent background (labels tint it when drawing).
// Lines break at '\n', and also at spaces to stay within `wrapWidth` pixels when it is above 0; they
// are aligned with `align`. An empty text gives a 0 × 0 picture. When no font opens at all, the
// failure is logged once and a magenta block of about the text's size stands in.
std::shared_ptr<Image> render(const std::string& utf8, const std::string& fontPath, int pixelSize, Align align,
                              int wrapWidth = 0);

}  // namespace engine::text
