#pragma once
// The default UI-controller delegate: the navigation wheel as the only skill
// set, no functions, no smart menu, no air grab, the default controller
// models, the chooser on the primary grip, and the stylus and Windows Mixed
// Reality support as the switches QO_SUPPORT_STYLUS and QO_SUPPORT_WMR say.
//
// It has no class of its own in the object model and is not creatable by
// name: an application registers the class it derives from it.
#include "VekIQoUIControllerDelegate.h"

class VekQoUIControllerDelegate : public VekIQoUIControllerDelegate {
public:
  VekQoUIControllerDelegate() = default;
  ~VekQoUIControllerDelegate() override = default;

  // E_FAIL, the list untouched.
  HRESULT FunctionsHeadersList(VekListValVekString& out) const override;
  HRESULT SkillSetNameList(VekListValVekUnicodeString& out) const override;
  // "VekQoNavigationWheelSkillSet".
  HRESULT DefaultSkillset(VekUnicodeString& out) const override;
  // 0, S_OK.
  HRESULT ShouldUseFunctionsMenu(unsigned char& out) const override;
  HRESULT ShouldUseMinimalNavigation(unsigned char& out) const override;
  HRESULT ShouldDisplayCustomControllerModel(unsigned char& out) const override;
  // What ShouldUseMinimalNavigation answers, so that an override of that decides it.
  HRESULT ShouldDisplaySkillsetChooserOnMenuButton(unsigned char& out) const override;
  // E_NOTIMPL.
  HRESULT QoApplicationDidFinishLaunching() override;
  HRESULT QoApplicationWillStop() override;
  // 1 and S_OK while the switch is non-zero; else E_NOTIMPL, the output untouched.
  HRESULT ShouldSupportStylus(unsigned char& out) const override;
  HRESULT ShouldSupportWMR(unsigned char& out) const override;
};
