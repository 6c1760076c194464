/*
 * Stores two kinds of user settings in named preference repositories: recent colours and a device
 * address. A list of colours is kept as three parallel integer arrays of n slots, one per channel,
 * where -1 marks an unused slot. The setter pads with -1 and the getter skips such slots, so both
 * sides must agree on that mark. Setters end with SaveRepository.
 */
#include "VekQoPreferences.h"

#include <memory>
#include <new>

namespace {
const char kRed[] = "QoColorChooserMRURed";
const char kGreen[] = "QoColorChooserMRUGreen";
const char kBlue[] = "QoColorChooserMRUBlue";
const char kDeviceIP[] = "QoDeviceIP";

// n slots, every one empty (-1); null when they cannot be had.
std::unique_ptr<int[]> EmptySlots(int n) {
  std::unique_ptr<int[]> slots(new (std::nothrow) int[n]);
  if (slots)
    for (int i = 0; i < n; ++i) slots[i] = -1;
  return slots;
}
}  // namespace

VekQoPreferences::VekQoPreferences() = default;
VekQoPreferences::~VekQoPreferences() = default;

VekSysPreferenceRepository* VekQoPreferences::GetRepository(const VekString& suffix) {
  return VekSysPreferenceRepository::GetPreferenceRepository(VekString("Vek") + suffix);
}

VekSysPreferenceRepository* VekQoPreferences::GetQoColorChooserPreferenceRepository() {
  return GetRepository("QoColorChooserPreferences");
}

VekSysPreferenceRepository* VekQoPreferences::GetQoRemoteDeviceIPPreferenceRepository() {
  return GetRepository("QoDeviceIPPreferences");
}

HRESULT VekQoPreferences::GetMRUColors(const int& n, VekRawCollint& red, VekRawCollint& green,
                                       VekRawCollint& blue) {
  VekSysPreferenceRepository* repo = GetQoColorChooserPreferenceRepository();
  if (!repo || n < 1) return E_FAIL;
  // The lists are emptied only once the repository and n are accepted; from here on, a result
  // other than S_OK leaves them empty.
  red.RemoveAll();
  green.RemoveAll();
  blue.RemoveAll();
  std::unique_ptr<int[]> r = EmptySlots(n), g = EmptySlots(n), b = EmptySlots(n);
  if (!r || !g || !b) return E_FAIL;
  int readRed = repo->ReadSetting(kRed, r.get(), n);
  int readGreen = repo->ReadSetting(kGreen, g.get(), n);
  int readBlue = repo->ReadSetting(kBlue, b.get(), n);
  if (readRed < 1 || readGreen < 1 || readBlue < 1) return S_FALSE;
  for (int i = 0; i < n; ++i) {
    // A slot counts only if all three channels are set, which keeps the lists aligned. With r =
    // {255, 10, -1}, g = {0, 20, -1} and b = {0, -1, -1}, only slot 0 is appended.
    if (r[i] < 0 || g[i] < 0 || b[i] < 0) continue;
    red.Append(r[i]);
    green.Append(g[i]);
    blue.Append(b[i]);
  }
  return S_OK;
}

HRESULT VekQoPreferences::SetMRUColors(const VekRawCollint& red, const VekRawCollint& green,
                                       const VekRawCollint& blue, const int& n) {
  VekSysPreferenceRepository* repo = GetQoColorChooserPreferenceRepository();
  int size = red.Size();
  // Since size is at least 1 and at most n, this also guarantees a positive n for the allocations
  // below.
  if (!repo || size < 1 || green.Size() != size || blue.Size() != size || size > n) return E_FAIL;
  std::unique_ptr<int[]> r = EmptySlots(n), g = EmptySlots(n), b = EmptySlots(n);
  if (!r || !g || !b) return E_FAIL;
  for (int i = 0; i < size; ++i) {
    // The collections count from 1, the arrays from 0. Two colours with n = 4 fill slots 0 and 1
    // and leave 2 and 3 at -1.
    r[i] = red[i + 1];
    g[i] = green[i + 1];
    b[i] = blue[i + 1];
  }
  int wroteRed = repo->WriteSetting(kRed, r.get(), n);
  int wroteGreen = repo->WriteSetting(kGreen, g.get(), n);
  int wroteBlue = repo->WriteSetting(kBlue, b.get(), n);
  if (wroteRed != 1 || wroteGreen != 1 || wroteBlue != 1) return E_FAIL;
  return repo->SaveRepository();
}

HRESULT VekQoPreferences::GetRemoteDeviceIP(VekUnicodeString& address) {
  VekSysPreferenceRepository* repo = GetQoRemoteDeviceIPPreferenceRepository();
  if (!repo) return E_FAIL;
  // Read into a local first, so a failed read leaves the caller's address unchanged.
  VekUnicodeString value;
  if (repo->ReadSetting(kDeviceIP, value) != 1) return E_FAIL;
  address = value;
  return S_OK;
}

HRESULT VekQoPreferences::SetRemoteDeviceIP(VekUnicodeString address) {
  VekSysPreferenceRepository* repo = GetQoRemoteDeviceIPPreferenceRepository();
  if (!repo || repo->WriteSetting(kDeviceIP, address) != 1) return E_FAIL;
  return repo->SaveRepository();
}
