// The real game launched headless, with probe panels and a probe package dialog, for the pet and lottery screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop_overlays.h"
#include "app/panel_registry.h"
#include "engine/core/log.h"
#include "game/app/shell_fixture.h"
#include "game/economy/screens_fixture.h"
#include "ui/no_touch_layer.h"

namespace pet_screens_test {

using shell_fixture::ProbeDialog;
using shell_fixture::ProbePanel;

class PetScreensTest : public screens_fixture::ScreenTest {
 protected:
  // The pet, pre-stage and lottery panels stay real; every other kind is a probe that records how it was
  // asked for, and so is the package dialog.
  void launchWithProbes() {
    launch();
    for (int kind : {kPanelMainMenu, kPanelShop, kPanelPetPackage, kPanelRanking, kPanelStage, kPanelLostResult,
                     kPanelWonResult}) {
      PanelRegistry::add(kind, [this, kind](int arg) -> BasePanel* {
        ProbePanel* panel = ProbePanel::create(kind, arg);
        probes.push_back(panel);
        return panel;
      });
    }
    PanelRegistry::addDialog(kPackageDialog, [this](int arg) -> engine::Node* {
      packageOffers.push_back(arg);
      return ProbeDialog::create(kPackageDialog, arg);
    });
  }

  // Opens a panel the way the game does and lets its entrance settle.
  template <class T>
  T* open(int kind, int arg = 0) {
    scene->showPanel(kind, arg, true);
    stepFrames(1);
    return currentPanel<T>();
  }

  // The probe now on screen, or null when the current panel is a real one.
  ProbePanel* currentProbe() const { return dynamic_cast<ProbePanel*>(scene->getCurrentPanel()); }

  // The toast the desktop overlays show now ("" when none).
  std::string shownToast() const {
    for (engine::Node* child : scene->getOverlayLayer()->getChildren()) {
      if (auto* overlays = dynamic_cast<DesktopOverlays*>(child)) return overlays->getToastText();
    }
    return "<no overlays>";
  }

  // A vertical drag, as a finger turns a picker.
  void drag(const engine::Vec2& from, float dy) {
    host->touchBegan(from.x, from.y);
    host->touchMoved(from.x, from.y + dy * 0.5f);
    host->touchMoved(from.x, from.y + dy);
    host->touchEnded(from.x, from.y + dy);
    stepFrames(1);
  }

  std::vector<ProbePanel*> probes;  // not owned
  std::vector<int> packageOffers;   // package indices the game asked to offer
  engine::LogCapture log;
};

}  // namespace pet_screens_test
