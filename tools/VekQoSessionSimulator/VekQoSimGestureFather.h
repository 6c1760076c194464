#pragma once
// The host command that fathers the script's recognizers: an immersive base
// command. The recognizers of `gesture` lines report to the gesture extension
// through one catch-all callback; the gesture families of `family` lines are
// wired through the base command's getters and wiring functions, and each of
// their callbacks reached is traced by its name.
#include <string>
#include <vector>

#include "VekIVBaseCmd.h"

class VekSysWeakRef;

class VekQoSimGestures;

class VekQoSimGestureFather : public VekIVBaseCmd {
public:
  explicit VekQoSimGestureFather(VekQoSimGestures* owner);
  ~VekQoSimGestureFather() override;
  // The command dies on an idle pass after its owner: nothing is told after this.
  void Forget() { _owner = nullptr; }

  // Wires the family through its getter (made on demand), or with `off` runs
  // its destroyer; false with `error` for an unknown family.
  bool Family(const std::string& family, bool off, std::string& error);
  // Traces the family recognizers that the router has destroyed since the last look.
  void ReportRemovals();

protected:
#define VEKQO_SIM_CALLBACK(name) \
  void name(VekCommand* sender, VekNotification* notification, void* data) override { \
    Reached(#name, sender, notification, data);                                        \
  }
  VEKQO_SIM_CALLBACK(DragPossibleCB)
  VEKQO_SIM_CALLBACK(DragBeganCB)
  VEKQO_SIM_CALLBACK(DragChangedCB)
  VEKQO_SIM_CALLBACK(DragEndedCB)
  VEKQO_SIM_CALLBACK(SecDragPossibleCB)
  VEKQO_SIM_CALLBACK(SecDragBeganCB)
  VEKQO_SIM_CALLBACK(SecDragChangedCB)
  VEKQO_SIM_CALLBACK(SecDragEndedCB)
  VEKQO_SIM_CALLBACK(MoveCB)
  VEKQO_SIM_CALLBACK(AnalogBeganCB)
  VEKQO_SIM_CALLBACK(AnalogChangedCB)
  VEKQO_SIM_CALLBACK(AnalogEndedCB)
  VEKQO_SIM_CALLBACK(SecAnalogBeganCB)
  VEKQO_SIM_CALLBACK(SecAnalogChangedCB)
  VEKQO_SIM_CALLBACK(SecAnalogEndedCB)
  VEKQO_SIM_CALLBACK(AnalogDragBeganCB)
  VEKQO_SIM_CALLBACK(AnalogDragChangedCB)
  VEKQO_SIM_CALLBACK(AnalogDragEndedCB)
  VEKQO_SIM_CALLBACK(SecAnalogDragBeganCB)
  VEKQO_SIM_CALLBACK(SecAnalogDragChangedCB)
  VEKQO_SIM_CALLBACK(SecAnalogDragEndedCB)
  VEKQO_SIM_CALLBACK(AnalogMoveOverBeganCB)
  VEKQO_SIM_CALLBACK(AnalogMoveOverChangedCB)
  VEKQO_SIM_CALLBACK(AnalogMoveOverEndedCB)
  VEKQO_SIM_CALLBACK(SecAnalogMoveOverBeganCB)
  VEKQO_SIM_CALLBACK(SecAnalogMoveOverChangedCB)
  VEKQO_SIM_CALLBACK(SecAnalogMoveOverEndedCB)
  VEKQO_SIM_CALLBACK(ButtonOnPress)
  VEKQO_SIM_CALLBACK(Button2Recognized)
  VEKQO_SIM_CALLBACK(PinchPossibleCB)
  VEKQO_SIM_CALLBACK(PinchBeganCB)
  VEKQO_SIM_CALLBACK(PinchChangedCB)
  VEKQO_SIM_CALLBACK(PinchEndedCB)
  VEKQO_SIM_CALLBACK(PinchCanceledCB)
  VEKQO_SIM_CALLBACK(RotateBeganCB)
  VEKQO_SIM_CALLBACK(RotateChangedCB)
  VEKQO_SIM_CALLBACK(RotateEndedCB)
  VEKQO_SIM_CALLBACK(PanBeganCB)
  VEKQO_SIM_CALLBACK(PanChangedCB)
  VEKQO_SIM_CALLBACK(PanEndedCB)
  VEKQO_SIM_CALLBACK(CutBeganCB)
  VEKQO_SIM_CALLBACK(CutChangedCB)
  VEKQO_SIM_CALLBACK(CutEndedCB)
  VEKQO_SIM_CALLBACK(MultiDirectionalBeganCB)
  VEKQO_SIM_CALLBACK(MultiDirectionalChangedCB)
  VEKQO_SIM_CALLBACK(MultiDirectionalEndedCB)
#undef VEKQO_SIM_CALLBACK

private:
  struct Wired {
    VekCommand* recognizer;
    std::string family;
    VekSysWeakRef* ref;  // tells when the router has destroyed it
  };
  const Wired* Find(const void* recognizer) const;
  void OnNotification(VekCommand* sender, VekNotification* notification, VekCommandClientData);
  void Reached(const char* callback, VekCommand* sender, VekNotification* notification, void* data);

  VekQoSimGestures* _owner;
  // The family recognizers made by `family` lines, in making order, until the
  // router destroys them.
  std::vector<Wired> _wired;
};
