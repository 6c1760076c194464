#pragma once
// Test access to what a hand controller owns: its view manipulator (where
// the labels are), its toolbars, its pad recognizer and its rep displayer.
#include "VekQoController.h"

class VekQoControllerTestPeer {
public:
  static VekIVRepDisplayer* Displayer(VekQoController* c) { return c->_pRepDisplayer; }
  static VekQoRepManipulator* View(VekQoController* c) { return c->_pViewManipulator; }
  static VekQoAbstractAnalogToolbar* AnalogToolbar(VekQoController* c) { return c->_pAnalogToolbar; }
  static VekQoControllerToolbar* ButtonsToolbar(VekQoController* c) { return c->_pButtonsToolbar; }
  static VekIVAnalogPadGestureRecognizer* Pad(VekQoController* c) { return c->_pAnalogPadRecognizer; }
  static VekIVRepDisplayer* MakeDisplayer(VekQoController* c) { return c->RepDisplayer(); }
};
