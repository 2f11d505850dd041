// The thief: after 40 minutes of wall-clock time it shows on one of six screens until the player catches it.
#pragma once

class ThiefModel final {
 public:
  static constexpr long kInterval = 2400;  // seconds between a catch (or the launch) and the next thief

  // Screens the thief may show on; 0 means it shows nowhere.
  static constexpr int kPlaceNone = 0;

  static ThiefModel* theModel();

  void init();
  // Every frame: places a thief once the interval has passed and none is shown.
  void update(float dt);
  bool isThisPanel(int place) const { return place == this->place; }
  // The player caught the thief: reward, thief gone everywhere, the wait starts again.
  void triggerThief();

  int getPlace() const { return place; }
  long getLastTime() const { return lastTime; }

 private:
  ThiefModel() = default;

  long lastTime = 0;
  long interval = kInterval;
  int place = kPlaceNone;
};
