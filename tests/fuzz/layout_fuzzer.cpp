// libFuzzer entry point: any bytes given to the layout parser must come back as a layout or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/layout_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LayoutParseResult r = parseLayoutDocument(bytes);
  if (r.ok) {
    // Touch every string the loader would hand on, so a bad view into the parser's buffer shows up here.
    std::size_t total = 0;
    for (const LayoutWidget& w : r.document.widgets) {
      total += w.text.size() + w.normal.size() + w.path.size() + w.num.size() + w.movement.size();
      total += layoutArmatureName(w.path).size();
    }
    if (total == SIZE_MAX) return 1;
  } else if (r.error.empty()) {
    __builtin_trap();  // a refused file must always say why
  }
  return 0;
}
