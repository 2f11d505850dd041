// One pet on the pet screen: its animated figure standing idle.
#pragma once

#include "engine/core/node.h"

namespace engine {
class Armature;
}
class UiLayout;

class PetView : public engine::Node {
 public:
  static constexpr const char* kLayoutFile = "layout/pet_node.xml";
  static constexpr int kArmatureId = 3;
  static constexpr const char* kIdleMovement = "standby";

  static PetView* create(int petId);
  bool init(int id);

  int getPetId() const { return petId; }
  UiLayout* getLayout() const { return layout; }
  // Null when the layout has no armature widget.
  engine::Armature* getArmature() const;

 protected:
  PetView() = default;

 private:
  int petId = 0;
  UiLayout* layout = nullptr;
};
