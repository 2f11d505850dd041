// Layout file parsing: the XML bytes of a layout file turned into a plain list of widget descriptions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class LayoutWidgetKind { Label, Button, Image, EmptyBox, ImageNum, Animation };

// One widget element. Every property the file leaves out reads as empty: "" for texts, 0 for numbers.
struct LayoutWidget {
  LayoutWidgetKind kind = LayoutWidgetKind::EmptyBox;
  int id = 0;
  float x = 0.f;
  float y = 0.f;
  float anchorPtX = 0.f;
  float anchorPtY = 0.f;
  float scale = 0.f;
  std::string text;      // label
  std::string normal;    // button image
  std::string path;      // image, imageNum atlas, animation file
  std::string num;       // imageNum initial text
  int amount = 0;        // imageNum glyph count
  std::string movement;  // animation movement name, or "0" for the first one
};

struct LayoutDocument {
  float width = 0.f;
  float height = 0.f;
  std::vector<LayoutWidget> widgets;  // known kinds only, in file order
};

struct LayoutParseResult {
  bool ok = false;
  std::string error;  // the parser's message when !ok
  LayoutDocument document;
};

// Element nesting deeper than this is refused before parsing: the parser recurses once per level,
// and a hostile or broken file must not exhaust the stack. Real layouts use three levels.
constexpr int kLayoutMaxDepth = 64;

// Parses a whole layout file. Never throws; a malformed file gives ok = false and the parser's message.
LayoutParseResult parseLayoutDocument(std::string_view bytes);

// The numeric readings layout files use: leading white space, then as much of a number as there is;
// text that is not a number (including "inf" and "nan") reads as 0.
int layoutTextToInt(const char* text);
float layoutTextToFloat(const char* text);

// The armature name of an animation file: the file name without directory and extension.
std::string layoutArmatureName(const std::string& path);

// An upper bound of the element nesting depth the XML parser would reach on these bytes.
int layoutNestingDepth(std::string_view bytes);
