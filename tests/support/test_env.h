// Test fixture helpers: a fresh temporary writable directory per test and the built resource root.
#pragma once

#include <string>

namespace test_support {

// A new empty directory under the system temp dir, removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends with '/'

 private:
  std::string path_;
};

// The resource root the build writes (build/<preset>/assets/).
std::string assetsDir();
// The project's source tree (for fixtures kept next to the tests).
std::string sourceDir();

}  // namespace test_support
