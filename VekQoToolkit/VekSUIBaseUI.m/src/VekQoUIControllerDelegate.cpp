/*
 * Holds the stock answers about an application's menus, skill sets and devices. A query without an
 * answer returns E_FAIL or E_NOTIMPL and leaves its output as it was.
 */
#include "VekQoUIControllerDelegate.h"

#include "VekQoVarEnv.h"

HRESULT VekQoUIControllerDelegate::FunctionsHeadersList(VekListValVekString&) const { return E_FAIL; }

HRESULT VekQoUIControllerDelegate::SkillSetNameList(VekListValVekUnicodeString&) const { return E_FAIL; }

HRESULT VekQoUIControllerDelegate::DefaultSkillset(VekUnicodeString& out) const {
  out = "VekQoNavigationWheelSkillSet";
  return S_OK;
}

HRESULT VekQoUIControllerDelegate::ShouldUseFunctionsMenu(unsigned char& out) const {
  out = 0;
  return S_OK;
}

HRESULT VekQoUIControllerDelegate::ShouldUseMinimalNavigation(unsigned char& out) const {
  out = 0;
  return S_OK;
}

HRESULT VekQoUIControllerDelegate::ShouldDisplayCustomControllerModel(unsigned char& out) const {
  out = 0;
  return S_OK;
}

// Tied to the minimal navigation answer, so the chooser flag comes out as 0 here.
HRESULT VekQoUIControllerDelegate::ShouldDisplaySkillsetChooserOnMenuButton(unsigned char& out) const {
  ShouldUseMinimalNavigation(out);
  return S_OK;
}

HRESULT VekQoUIControllerDelegate::QoApplicationDidFinishLaunching() { return E_NOTIMPL; }

HRESULT VekQoUIControllerDelegate::QoApplicationWillStop() { return E_NOTIMPL; }

// Writes 1 or nothing: with the environment switch off, out keeps the caller's value, so the
// HRESULT must be checked before out is read. ShouldSupportWMR works the same way.
HRESULT VekQoUIControllerDelegate::ShouldSupportStylus(unsigned char& out) const {
  if (!VekQoVarEnv::QO_SUPPORT_STYLUS()) return E_NOTIMPL;
  out = 1;
  return S_OK;
}

HRESULT VekQoUIControllerDelegate::ShouldSupportWMR(unsigned char& out) const {
  if (!VekQoVarEnv::QO_SUPPORT_WMR()) return E_NOTIMPL;
  out = 1;
  return S_OK;
}
