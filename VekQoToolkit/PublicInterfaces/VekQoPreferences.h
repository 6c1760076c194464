#pragma once
// What the toolkit remembers between sessions of the application: the colour
// chooser's most recently used colours and the address of the remote AR
// headset. Both live in preference repositories of the platform; this class
// names them and their keys, packs and unpacks the values and decides validity.
// Static operations only.
#include "VekHResult.h"
#include "VekRawCollint.h"
#include "VekString.h"
#include "VekSysPreferenceRepository.h"
#include "VekUnicodeString.h"

class VekQoPreferences {
public:
  // The valid colours among the first n slots, in slot order, in three parallel
  // lists (emptied first). E_FAIL (lists untouched) without repository or for
  // n < 1; S_FALSE with empty lists when a colour key cannot be read.
  static HRESULT GetMRUColors(const int& n, VekRawCollint& red, VekRawCollint& green, VekRawCollint& blue);
  // Stores the colours in n slots, the unused ones as -1, then saves. E_FAIL
  // unless the lists have one common size between 1 and n; E_FAIL without save
  // when a write fails; else the save's result.
  static HRESULT SetMRUColors(const VekRawCollint& red, const VekRawCollint& green, const VekRawCollint& blue,
                              const int& n);
  // E_FAIL without repository or when the address cannot be read; else S_OK.
  static HRESULT GetRemoteDeviceIP(VekUnicodeString& address);
  // E_FAIL without repository or when the write fails; else the save's result.
  static HRESULT SetRemoteDeviceIP(VekUnicodeString address);

protected:
  // The repository "Vek" + suffix; null when the platform has none.
  static VekSysPreferenceRepository* GetRepository(const VekString& suffix);
  static VekSysPreferenceRepository* GetQoColorChooserPreferenceRepository();
  static VekSysPreferenceRepository* GetQoRemoteDeviceIPPreferenceRepository();

private:
  VekQoPreferences();
  virtual ~VekQoPreferences();
};
