// The registry of armature files: each ".ExportJson" file is read once, its armature found by name.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/nodes/armature_data.h"

namespace engine {

class ArmatureDataManager final {
 public:
  static ArmatureDataManager* getInstance();

  // Reads and registers the file (path relative to the resource root, or absolute). A file already
  // registered is not read again. A missing or malformed file is logged once and registers nothing;
  // answers whether the armature is available afterwards.
  bool addArmatureFileInfo(const std::string& path);
  void removeArmatureFileInfo(const std::string& path);
  // The armature called `name`, or nullptr. A later file with the same armature name replaces it.
  std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
  bool isFileRegistered(const std::string& path) const;
  // How many files have been read from disk (tests of "read once").
  int filesRead() const { return filesRead_; }

 private:
  ArmatureDataManager() = default;
  std::map<std::string, std::string> fileToArmature_;  // full path → armature name
  std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
  std::set<std::string> reported_;
  int filesRead_ = 0;
};

}  // namespace engine
