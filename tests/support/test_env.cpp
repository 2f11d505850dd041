// Temporary directories and well-known paths for tests.
#include "support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test_support {

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string and leaves the
  // real name in it.
  std::string pattern = (std::filesystem::temp_directory_path() / "zs-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string assetsDir() { return std::string(ZS_ASSETS_DIR) + "/"; }
std::string sourceDir() { return std::string(ZS_SOURCE_DIR) + "/"; }

}  // namespace test_support
