// File access helpers on top of the C++ standard library.
#include "engine/core/file_utils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string withSlash(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

// Kept absolute, so a path built from it means the same file whoever resolves it later
// (a relative root would be prefixed twice by code that already holds a full path).
void FileUtils::setResourceRoot(const std::string& dir) {
  if (dir.empty()) {
    resourceRoot_.clear();
    return;
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  resourceRoot_ = withSlash(ec ? dir : absolute.lexically_normal().string());
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = withSlash(dir);
  std::error_code ec;
  std::filesystem::create_directories(writablePath_, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty() || name.front() == '/') return name;
  return resourceRoot_ + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool FileUtils::writeFile(const std::string& path, const std::string& data) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace engine
