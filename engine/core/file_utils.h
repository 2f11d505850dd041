// File access: the resource root (read-only content), the writable directory, full paths, whole-file reads.
#pragma once

#include <optional>
#include <string>

namespace engine {

class FileUtils final {
 public:
  static FileUtils& instance();

  // Both directories are set by the host (tests use a fresh temporary directory).
  // Stored with a trailing '/'.
  void setResourceRoot(const std::string& dir);
  const std::string& resourceRoot() const { return resourceRoot_; }
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writablePath_; }

  // An absolute path stays as it is; a relative one is taken under the resource root.
  std::string fullPathForFilename(const std::string& name) const;

  bool isFileExist(const std::string& path) const;
  // The whole file, or nothing when it cannot be opened or read.
  std::optional<std::string> readFile(const std::string& path) const;
  // Writes the whole file (replacing it); false on any failure.
  bool writeFile(const std::string& path, const std::string& data) const;

 private:
  FileUtils() = default;
  std::string resourceRoot_;
  std::string writablePath_;
};

}  // namespace engine
