// Start-up of the data: puts the database files in place, loads the configuration, initialises the models.
#pragma once

class GameDataPreLoader final {
 public:
  // copySqlFiles, then LoadGameConfigs, then intModels; once, before the first scene.
  static void initGameData();
  // Copies "config.db", "saving.db", "stage.db" from the resources' "data/" to the writable directory,
  // each only when no copy is there yet.
  static void copySqlFiles();
  static void LoadGameConfigs();
  // Initialises the models in their binding order (later ones read earlier ones).
  static void intModels();
};
