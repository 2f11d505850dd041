// Armature file registry.
#include "engine/nodes/armature_data_manager.h"

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace engine {

// Keeps parsed armatures in two linked maps, resolved path to name and name to data, plus the set
// of paths that failed. Paths are resolved before each lookup, so spellings that resolve alike
// share one entry. Data is handed out as shared const pointers, so a holder keeps it after the
// file is removed here.
ArmatureDataManager* ArmatureDataManager::getInstance() {
  static ArmatureDataManager manager;
  return &manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
  FileUtils& files = FileUtils::instance();
  const std::string full = files.fullPathForFilename(path);
  if (fileToArmature_.count(full)) return true;
  // A failure is remembered for the life of the manager, so the path is neither read nor logged
  // again.
  if (reported_.count(full)) return false;
  auto text = files.readFile(full);
  ++filesRead_;
  std::string error = "cannot read the file";
  std::optional<ArmatureData> data;
  if (text) data = parseArmatureData(*text, full, &error);
  if (!data) {
    reported_.insert(full);
    ZS_LOG_ERROR("armature: cannot load \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  std::string name = data->name;
  fileToArmature_[full] = name;
  armatures_[name] = std::make_shared<const ArmatureData>(std::move(*data));
  return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
  auto it = fileToArmature_.find(FileUtils::instance().fullPathForFilename(path));
  if (it == fileToArmature_.end()) return;
  auto a = armatures_.find(it->second);
  // Another file may have taken over the name since; its entry carries a different path and must
  // stay.
  if (a != armatures_.end() && a->second->file == it->first) armatures_.erase(a);
  fileToArmature_.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : it->second;
}

bool ArmatureDataManager::isFileRegistered(const std::string& path) const {
  return fileToArmature_.count(FileUtils::instance().fullPathForFilename(path)) != 0;
}

}  // namespace engine
