// A pet view that writes what it hears into a shared journal, so tests can check order across views.
#pragma once

#include <string>
#include <vector>

#include "pet/i_pet_view.h"

namespace models_test {

class JournalPetView : public IPetView {
 public:
  JournalPetView(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}

  void onPetEnergyChanged(int petId, int oldEnergy, int newEnergy) override {
    journal_->push_back(name_ + " energy " + std::to_string(petId) + " " + std::to_string(oldEnergy) + "->" +
                        std::to_string(newEnergy));
  }
  void onNewPetAdd() override { journal_->push_back(name_ + " new pet"); }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

}  // namespace models_test
