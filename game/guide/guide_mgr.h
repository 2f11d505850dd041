// The tutorial model: picks the guide of a start event, finishes it at its end event, saves finished guides.
#pragma once

#include <functional>
#include <vector>

struct GuideConfig;

// Whoever shows guide overlays (the main scene) registers here; the model never draws.
class IGuideViewHost {
 public:
  virtual ~IGuideViewHost() = default;
  // Replaces any overlay shown.
  virtual void showGuideView(int guideId) = 0;
  virtual void removeGuideView() = 0;
};

class GuideMgr final {
 public:
  static GuideMgr* theMgr();

  void init();
  // A start event; `onStart` may be empty.
  void startGuide(int trigger, const std::function<void()>& onStart = {});
  // An end event.
  void endGuide(int trigger, int arg);
  void finishGuide();

  // Not owned; null when nothing shows overlays.
  void setViewHost(IGuideViewHost* host) { viewHost = host; }

  const std::vector<int>& getFinishedGuides() const { return finishedGuides; }
  int getCurrentGuide() const { return currentGuide; }
  bool isEnabled() const { return enabled; }
  bool isRunning() const { return running; }
  bool isFinished(int guideId) const;

  // Set by the stage rules: start events are ignored while true, end events still count.
  bool suspended = false;

 private:
  GuideMgr() = default;
  void save();

  std::vector<int> finishedGuides;
  int currentGuide = 0;
  bool enabled = true;
  bool running = false;
  IGuideViewHost* viewHost = nullptr;
};
