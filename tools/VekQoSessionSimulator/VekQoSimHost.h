#pragma once
// The simulated host: application, frame layout with a viewer, the simulated
// immersive rig (spatial-UI manager, device manager, scenario, headset and two
// controllers), a UI-controller delegate class of its own, and probes that
// report what reaches the toolkit's router and scene controller.
#include <ostream>
#include <string>

#include "VekQoSimScript.h"

class VekApplication;
class VekFrmLayout;
class VekXrSimRig;
class VekQoSimObserver;

class VekQoSimHost {
public:
  explicit VekQoSimHost(std::ostream& trace);
  ~VekQoSimHost();
  VekQoSimHost(const VekQoSimHost&) = delete;
  VekQoSimHost& operator=(const VekQoSimHost&) = delete;

  // Runs one script line; false with a message for a line it does not understand.
  bool Run(const VekQoSimLine& line, std::string& error);
  // Stops a running session and lets the application's idle pass clean up.
  void Shutdown();

private:
  bool Launch(const char* className, int activity, const std::string& delegate, bool withScenario);
  bool Frames(int count, int hertz);
  void Wait(int milliseconds);
  void Report();

  std::ostream& _trace;
  VekApplication* _app = nullptr;
  VekFrmLayout* _layout = nullptr;
  VekXrSimRig* _rig = nullptr;
  VekQoSimObserver* _observer = nullptr;
  double _frameRemainder = 0.0;
  bool _shutDown = false;
};
