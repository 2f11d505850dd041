// The banner layer above the panels: a queue of announcement pictures that scroll across it one at a time.
#pragma once

#include <deque>
#include <string>

#include "engine/core/layer.h"

class AnnouncementLayer : public engine::Layer {
 public:
  static constexpr const char* kBannerFile = "announcement/game_panel_1.png";
  static constexpr float kScrollSpeed = 70.f;  // points per second
  static constexpr float kGapSeconds = 3.f;    // between one picture leaving and the next banner
  static constexpr float kBannerHeightRatio = 0.67f;

  AnnouncementLayer() = default;
  static AnnouncementLayer* create();
  ~AnnouncementLayer() override;
  bool init() override;

  // Queues the picture; an idle layer starts showing it at once.
  void addAnnouncement(const char* path);
  // Empties the queue, turns looping off and takes any banner in flight off the screen.
  void removeAnnouncement();
  // With looping on, every picture that has scrolled past goes to the back of the queue again.
  void setAnnouncementLoop(bool loop);

  const std::deque<std::string>& getQueue() const { return queue; }
  bool isLoop() const { return loop; }
  // A banner is on the screen (scrolling or waiting out the gap after its picture).
  bool isShowing() const { return banner != nullptr; }

 private:
  void showAnnouncement();
  void pictureDone(engine::Node* picture);
  void bannerDone();

  std::deque<std::string> queue;
  bool loop = false;
  engine::Node* banner = nullptr;  // our child while a banner is in flight
};
