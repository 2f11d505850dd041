// libFuzzer entry point for the whole layout loader: any file must give a node tree (possibly empty), never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/host/headless_host.h"
#include "ui/layout_document.h"
#include "ui/ui_layout.h"

namespace {

std::string gRoot;

// Widgets name files; keep them inside the scratch resource root so that a generated path can never
// reach a device or a huge file elsewhere on the machine.
bool staysInRoot(const std::string& path) {
  return path.empty() || (path[0] != '/' && path.find("..") == std::string::npos);
}

bool acceptable(std::string_view bytes) {
  LayoutParseResult r = parseLayoutDocument(bytes);
  if (!r.ok) return true;
  for (const LayoutWidget& w : r.document.widgets) {
    if (!staysInRoot(w.path) || !staysInRoot(w.normal)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static engine::HeadlessHost host;  // sets the director up once
  char pattern[] = "/tmp/layout-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) std::abort();
  gRoot = std::string(dir) + "/";
  engine::FileUtils::instance().setResourceRoot(gRoot);
  engine::FileUtils::instance().setWritablePath(gRoot);
  // Every input is some kind of broken file; the log lines it causes would only slow the run down.
  engine::setLogLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!acceptable(bytes)) return -1;  // not kept in the corpus
  if (!engine::FileUtils::instance().writeFile(gRoot + "input.xml", bytes)) std::abort();
  UiLayout* layout = UiLayout::create("input.xml");
  if (!layout) __builtin_trap();  // the loader must always answer a node
  layout->retain();
  engine::AutoreleasePool::instance().clear();
  for (int id : {0, 1, -1, 5}) (void)layout->getChildById(id);
  layout->setMenuTouchPriority(-10);
  layout->release();
  return 0;
}
