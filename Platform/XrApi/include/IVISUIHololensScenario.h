#pragma once
// The scenario of a remote holographic headset: a plain scenario that knows the
// address, viewer and settings it was made with.
#include "IVISUIScenario.h"
#include "VekUnicodeString.h"

class VekVizViewer;

extern const IID IID_IVISUIHololensScenario;

class IVISUIHololensScenario : public IVISUIScenario {
  VekDeclareClass;
  IVISUIHololensScenario(const VekUnicodeString& address, VekVizViewer* viewer, unsigned char setting1,
                         unsigned char setting2);
  ~IVISUIHololensScenario() override;

  const VekUnicodeString& GetRemoteAddress() const { return _address; }
  // The viewer the factory was given (held), or null.
  VekVizViewer* GetFactoryViewer() const { return _viewer; }
  unsigned char GetSetting1() const { return _setting1; }
  unsigned char GetSetting2() const { return _setting2; }

private:
  VekUnicodeString _address;
  VekVizViewer* _viewer;
  unsigned char _setting1;
  unsigned char _setting2;
};
VekDeclareHandler(IVISUIHololensScenario);
