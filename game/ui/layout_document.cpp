// Layout file parsing with RapidXml (default flags): root size attributes, one description per widget element.
#include "ui/layout_document.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <new>

#include <rapidxml/rapidxml.hpp>

namespace {

using XmlNode = rapidxml::xml_node<char>;

// The match is exact and case-sensitive. On false, *kind is left unwritten, so callers must not
// read it then.
bool kindFromName(const char* name, LayoutWidgetKind* kind) {
  struct Entry {
    const char* name;
    LayoutWidgetKind kind;
  };
  static const Entry kKinds[] = {
      {"label", LayoutWidgetKind::Label},         {"button", LayoutWidgetKind::Button},
      {"image", LayoutWidgetKind::Image},         {"emptyBox", LayoutWidgetKind::EmptyBox},
      {"imageNum", LayoutWidgetKind::ImageNum},   {"animation", LayoutWidgetKind::Animation},
  };
  for (const Entry& e : kKinds) {
    if (std::string_view(name) == e.name) {
      *kind = e.kind;
      return true;
    }
  }
  return false;
}

// The text of a property element; a missing element reads as "".
const char* property(const XmlNode* widget, const char* name) {
  // Only direct children of the widget are searched. The text returned lies in the parse buffer,
  // so it must be copied before that buffer goes.
  const XmlNode* p = widget->first_node(name);
  return p ? p->value() : "";
}

// Answers null for a document without elements, such as an empty file, which parses without an
// error.
const XmlNode* firstElement(const XmlNode* parent) {
  for (const XmlNode* n = parent->first_node(); n; n = n->next_sibling()) {
    if (n->type() == rapidxml::node_element) return n;
  }
  return nullptr;
}

// The shared properties are read for every kind. A missing scale becomes 0, not 1, because absent
// text converts to 0.
LayoutWidget readWidget(const XmlNode* e, LayoutWidgetKind kind) {
  LayoutWidget w;
  w.kind = kind;
  w.id = layoutTextToInt(property(e, "id"));
  w.x = layoutTextToFloat(property(e, "x"));
  w.y = layoutTextToFloat(property(e, "y"));
  w.anchorPtX = layoutTextToFloat(property(e, "anchorPtX"));
  w.anchorPtY = layoutTextToFloat(property(e, "anchorPtY"));
  w.scale = layoutTextToFloat(property(e, "scale"));
  // Only the properties of the widget's own kind are read; a text element inside a button is
  // ignored and the field stays empty.
  switch (kind) {
    case LayoutWidgetKind::Label:
      w.text = property(e, "text");
      break;
    case LayoutWidgetKind::Button:
      w.normal = property(e, "normal");
      break;
    case LayoutWidgetKind::Image:
      w.path = property(e, "path");
      break;
    case LayoutWidgetKind::EmptyBox:
      break;
    case LayoutWidgetKind::ImageNum:
      w.num = property(e, "num");
      w.path = property(e, "path");
      w.amount = layoutTextToInt(property(e, "amount"));
      break;
    case LayoutWidgetKind::Animation:
      w.path = property(e, "path");
      w.movement = property(e, "movement");
      break;
  }
  return w;
}

int lineOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// Past the end of the first `seq` at or after `from`, or the end of the text.
std::size_t skipPast(std::string_view s, std::size_t from, std::string_view seq) {
  std::size_t p = s.find(seq, from);
  // In "a-->b" the sequence "-->" is found at 1, so the answer is 4. A missing terminator answers
  // the text's length, which ends the caller's loop.
  return p == std::string_view::npos ? s.size() : p + seq.size();
}

// Skips a document type declaration the way the parser does: to the first '>' outside brackets.
std::size_t skipDoctype(std::string_view s, std::size_t i) {
  // An internal subset in brackets may hold declarations with their own '>', as in "[<!ELEMENT b
  // ANY>]"; those must not end the skip.
  int brackets = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '[') {
      ++brackets;
    } else if (c == ']' && brackets > 0) {
      --brackets;
    } else if (c == '>' && brackets == 0) {
      return i + 1;
    }
  }
  return s.size();
}

}  // namespace

int layoutTextToInt(const char* text) {
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  // Where long is wider than int, a plain cast could change the value entirely; "3000000000"
  // becomes 2147483647 instead.
  return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

float layoutTextToFloat(const char* text) {
  float v = std::strtof(text, nullptr);
  // A number too large for a float, such as "1e99", comes back from strtof as infinity and so also
  // reads as 0.
  return std::isfinite(v) ? v : 0.f;
}

std::string layoutArmatureName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "fx.v2/boom" gives "boom", and so does
  // "fx/boom.ExportJson".
  std::size_t end = (dot == std::string::npos || dot < start) ? path.size() : dot;
  return path.substr(start, end - start);
}

// Follows the parser's reading of markup closely enough that its count never falls below the parser's
// real recursion depth: comments, CDATA, declarations and processing instructions hold no elements,
// '>' inside a quoted attribute value does not end a tag, and "/>" closes the element it ends.
int layoutNestingDepth(std::string_view s) {
  s = s.substr(0, s.find('\0'));  // the parser stops at the first NUL
  int depth = 0;
  int deepest = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    ++i;
    std::string_view rest = s.substr(i);
    if (rest.starts_with('/')) {
      // A stray closing tag must not take the depth below 0, or the elements after it would be
      // counted too shallow.
      depth = std::max(0, depth - 1);
      i = skipPast(s, i, ">");
    } else if (rest.starts_with('?')) {
      i = skipPast(s, i + 1, "?>");
    } else if (rest.starts_with("!--")) {
      // The search starts behind the opening dashes, so "<!-->" does not count as a closed
      // comment.
      i = skipPast(s, i + 3, "-->");
    } else if (rest.starts_with("![CDATA[")) {
      // This has to be tested before the general '!' case, which would stop at the first '>'
      // inside the character data.
      i = skipPast(s, i + 8, "]]>");
    } else if (rest.starts_with("!DOCTYPE") && rest.size() > 8 &&
               std::isspace(static_cast<unsigned char>(rest[8]))) {
      i = skipDoctype(s, i + 9);
    } else if (rest.starts_with('!')) {
      i = skipPast(s, i + 1, ">");
    } else {
      // The element counts at once, even if it closes itself: "<a><b/></a>" reaches 2 at b, drops
      // to 1 at "/>" and to 0 at the closing tag.
      deepest = std::max(deepest, ++depth);
      char quote = 0;
      bool selfClosing = false;
      for (; i < s.size(); ++i) {
        char c = s[i];
        // Only the character that opened the value closes it, so an apostrophe or a '>' inside
        // double quotes is passed over.
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          selfClosing = s[i - 1] == '/';
          ++i;
          break;
        }
      }
      if (selfClosing) --depth;
    }
  }
  return deepest;
}

LayoutParseResult parseLayoutDocument(std::string_view bytes) {
  LayoutParseResult result;
  // The parser changes its buffer while it works; this untouched copy has the same offsets and
  // serves to count lines for an error message.
  std::string text(bytes.substr(0, bytes.find('\0')));
  if (layoutNestingDepth(text) > kLayoutMaxDepth) {
    result.error = "elements nested more than " + std::to_string(kLayoutMaxDepth) + " deep";
    return result;
  }

  // The parser works in place and needs a terminating zero.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  rapidxml::xml_document<char> doc;
  try {
    // The nodes point into buffer, which therefore has to outlive doc. readWidget copies the texts
    // into strings, so the result depends on neither.
    doc.parse<0>(buffer.data());
  } catch (const rapidxml::parse_error& e) {
    result.error = e.what();
    if (const char* where = e.where<char>()) {
      result.error += " at line " + std::to_string(lineOf(text, static_cast<std::size_t>(where - buffer.data())));
    }
    return result;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
    return result;
  }

  const XmlNode* root = firstElement(&doc);
  if (!root) {
    result.error = "no root element";
    return result;
  }

  // The root's name is not checked, and a missing width or height reads as 0.
  LayoutDocument& out = result.document;
  const rapidxml::xml_attribute<char>* width = root->first_attribute("width");
  const rapidxml::xml_attribute<char>* height = root->first_attribute("height");
  out.width = layoutTextToFloat(width ? width->value() : "");
  out.height = layoutTextToFloat(height ? height->value() : "");

  for (const XmlNode* e = root->first_node(); e; e = e->next_sibling()) {
    LayoutWidgetKind kind;
    // Text and unknown elements are skipped without an error. The order of the tests matters: kind
    // has a value only once kindFromName has answered true.
    if (e->type() != rapidxml::node_element || !kindFromName(e->name(), &kind)) continue;
    out.widgets.push_back(readWidget(e, kind));
  }
  // Set last, so each early return above leaves ok false.
  result.ok = true;
  return result;
}
