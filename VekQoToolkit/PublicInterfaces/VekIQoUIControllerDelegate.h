#pragma once
// The application's UI-controller delegate: how the application tailors the
// immersive user interface. The launchers create it by class name
// (VekInstantiateComponent with IID_VekIQoUIControllerDelegate) and hand it to
// the per-session UI controller. An application derives its delegate from
// VekQoUIControllerDelegate and overrides what it needs.
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekListValVekString.h"
#include "VekListValVekUnicodeString.h"
#include "VekUnicodeString.h"
#include "VekVar.h"

extern const IID IID_VekIQoUIControllerDelegate;

class VekIQoUIControllerDelegate : public VekBaseUnknown {
  VekDeclareClass;
  // The command-header ids the smart menu offers.
  virtual HRESULT FunctionsHeadersList(VekListValVekString& out) const = 0;
  // The class names of the application's skill sets.
  virtual HRESULT SkillSetNameList(VekListValVekUnicodeString& out) const = 0;
  // The class name of the skill set activated at start.
  virtual HRESULT DefaultSkillset(VekUnicodeString& out) const = 0;
  // 1: the smart-menu button on the secondary hand's menu button.
  virtual HRESULT ShouldUseFunctionsMenu(unsigned char& out) const = 0;
  // 1: air grab is made and started.
  virtual HRESULT ShouldUseMinimalNavigation(unsigned char& out) const = 0;
  virtual HRESULT ShouldDisplayCustomControllerModel(unsigned char& out) const = 0;
  // 1: the chooser opens from the primary hand's menu button; 0: from its grip.
  virtual HRESULT ShouldDisplaySkillsetChooserOnMenuButton(unsigned char& out) const = 0;
  // At the end of the UI controller's Start.
  virtual HRESULT QoApplicationDidFinishLaunching() = 0;
  // At the beginning of its Stop, and again when it is destroyed.
  virtual HRESULT QoApplicationWillStop() = 0;
  // Whether a tracked stylus should take over the primary hand.
  virtual HRESULT ShouldSupportStylus(unsigned char& out) const = 0;
  // Whether Windows Mixed Reality controllers are supported.
  virtual HRESULT ShouldSupportWMR(unsigned char& out) const = 0;
};
VekDeclareHandler(VekIQoUIControllerDelegate);
