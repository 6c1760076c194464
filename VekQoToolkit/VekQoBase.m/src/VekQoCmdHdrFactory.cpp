/*
 * Creates command headers from a fixed table that pairs a header id with the library and command
 * it starts. CreateCommandHeaders walks the row ranges chosen by a filter and calls
 * CreateCommandHeader for each id, which looks the id up again and registers the header with the
 * frame. Both ranges and the check-header index depend on row positions, so the table order
 * matters. The C entry point at the end lets the framework build the factory through its adhesion
 * mechanism.
 */
#include "VekQoCmdHdrFactory.h"

#include <cstring>
#include <new>

#include "VekCommandHeader.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoCmdHdrFactory, 5, VekIAfrCommandHeaderFactory, "VekQoTHdrFactory")

namespace {

// The id doubles as the lookup key, compared with strcmp, so case matters.
struct HeaderRow {
  const char* id;
  const char* library;
  const char* command;
};

// Declaration order. Rows 0-4 name the toolkit's navigation commands (group 1);
// the rest name sample and test commands of two other libraries (group 2).
constexpr int kNavigationRows = 5;
// A new row placed before row 5 shifts the sample rows, and kNavigationRows and kCheckHeaderRow
// must then move with it.
constexpr HeaderRow kHeaders[] = {
    {"VekIVFlyHdr", "VekQoBase", "VekIVFlyCmd"},
    {"VekIVWalkHdr", "VekQoBase", "VekIVWalkCmd"},
    {"VekIVTeleportHdr", "VekQoBase", "VekIVTeleportCmd"},
    {"VekIVAirGrabHdr", "VekQoBase", "VekIVAirGrabCmd"},
    {"VekIVSceneGrabHdr", "VekQoBase", "VekIVSceneGrabCmd"},
    {"VekQoRepManipulatorSampleHdr", "VekQoToolkitTstSamples", "VekQoRepManipulatorSampleCmd"},
    {"VekIVDrawWithGestureSampleHdr", "VekQoToolkitTstSamples", "VekIVDrawWithGestureSampleCmd"},
    {"VekIVMenuSampleHdr", "VekQoToolkitTstSamples", "VekIVMenuSampleCmd"},
    {"VekQoButtonsSampleHdr", "VekQoToolkitTstSamples", "VekQoButtonsSampleCmd"},
    {"VekQoCrossAnalogToolbarSampleHdr", "VekQoToolkitTstSamples", "VekQoCrossAnalogToolbarSampleCmd"},
    {"VekQoToolbarSampleHdr", "VekQoToolkitTstSamples", "VekQoToolbarSampleCmd"},
    {"VekQoRadialAnalogToolbarSampleHdr", "VekQoToolkitTstSamples", "VekQoRadialAnalogToolbarSampleCmd"},
    {"VekQoStartSkillsetHdr", "VekQoToolkitTstCmds", "VekQoStartSkillsetCmd"},
    {"VekQoControllerSampleHdr", "VekQoToolkitTstSamples", "VekQoControllerSampleCmd"},
    {"VekIVNavigationHdr", "VekQoToolkitTstSamples", "VekIVNavigationCmd"},
    {"VekIVNavigation_v2_Hdr", "VekQoToolkitTstSamples", "VekIVNavigationCmd_v2"},
    {"VekIVNavigation_v3_Hdr", "VekQoToolkitTstSamples", "VekIVNavigationCmd_v3"},
    {"VekQoMoveObjectHdr", "VekQoToolkitTstSamples", "VekQoMoveObjectCmd"},
    {"VekQoCreateCubeSampleHdr", "VekQoToolkitTstSamples", "VekQoCreateCubeSampleCmd"},
    {"VekQoRenderHdr", "VekQoToolkitTstSamples", "VekQoRenderCmd"},
    {"VekQoVIDSampleHdr", "VekQoToolkitTstSamples", "VekQoVIDSampleCmd"},
    {"VekQoCrossAnalogTrackerSampleHdr", "VekQoToolkitTstSamples", "VekQoCrossAnalogTrackerSampleCmd"},
    {"VekQoRadialAnalogTrackerSampleHdr", "VekQoToolkitTstSamples", "VekQoRadialAnalogTrackerSampleCmd"},
    {"VekQoRayTrackerSampleHdr", "VekQoToolkitTstSamples", "VekQoRayTrackerSampleCmd"},
    {"VekQoInputActionSampleHdr", "VekQoToolkitTstSamples", "VekQoInputActionSampleCmd"},
    {"VekQoInputActionStateCmdSampleHdr", "VekQoToolkitTstSamples", "VekQoInputActionStateCmdSampleCmd"},
    {"VekQoDictionarySampleHdr", "VekQoToolkitTstSamples", "VekQoDictionarySampleCmd"},
    {"VekQoTestBoxCollisionHdr", "VekQoToolkitTstSamples", "VekQoTestBoxCollisionCmd"},
    {"VekQoCollisionStatusSampleHdr", "VekQoToolkitTstSamples", "VekQoCollisionStatusSampleCmd"},
    {"VekQoContactSampleHdr", "VekQoToolkitTstSamples", "VekQoContactSampleCmd"},
    {"VekQoPositionAnchorToTrackerComponentSampleHdr", "VekQoToolkitTstSamples",
     "VekQoPositionAnchorToTrackerComponentSampleCmd"},
};
constexpr int kRowCount = sizeof(kHeaders) / sizeof(kHeaders[0]);
// Stops the build when a row is added or dropped without updating the number. It does not notice
// reordered rows.
static_assert(kRowCount == 31);
// Only the rep-manipulator sample header is a check header.
constexpr int kCheckHeaderRow = 5;

VekBaseUnknown* CreateVekQoCmdHdrFactory() { return new (std::nothrow) VekQoCmdHdrFactory(); }

}  // namespace

HRESULT VekQoCmdHdrFactory::CreateCommandHeader(VekString id) {
  // An id that already has a header is left alone, so repeated calls do not create duplicates.
  // S_FALSE covers this case and an unknown id alike.
  if (VekCommandHeader::GetHeaderFromList(id, 0)) return S_FALSE;
  // Linear search: "VekIVWalkHdr" stops at row 1, while an unknown id runs to row 31, which equals
  // kRowCount.
  int row = 0;
  while (row < kRowCount && std::strcmp(kHeaders[row].id, id.CastToCharPtr()) != 0) ++row;
  if (row == kRowCount) return S_FALSE;
  const HeaderRow& h = kHeaders[row];
  CreateCmdHdrArgs(id, h.library, h.command, nullptr, "QoToolkitHeader", "VekQoToolkit", 1);
  // Creation reports nothing back here, so the header is fetched from the list again to prove that
  // it exists and to set its behavior.
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  // Reporting a header the frame did not make as declared would hide the failure.
  if (!header) return E_FAIL;
  if (row == kCheckHeaderRow) header->SetBehavior(1);
  return S_OK;
}

HRESULT VekQoCmdHdrFactory::CreateCommandHeaders(const unsigned int& filter) {
  // Filter 1 handles rows 0 to 4, filter 2 rows 5 to 30, and 0 handles both ranges. Another value
  // matches neither test, creates nothing and still returns S_OK.
  if (filter == 0 || filter == 1)
    for (int row = 0; row < kNavigationRows; ++row) CreateCommandHeader(kHeaders[row].id);
  if (filter == 0 || filter == 2)
    for (int row = kNavigationRows; row < kRowCount; ++row) CreateCommandHeader(kHeaders[row].id);
  return S_OK;
}

extern "C" VekBaseUnknown* CreateBOAVekIAfrCommandHeaderFactoryVekQoCmdHdrFactory(VekBaseUnknown* impl,
                                                                                  VekBaseUnknown* ext) {
  return ToCreateBOA(impl, ext, VekQoCmdHdrFactory::MetaObject(), IID_VekIAfrCommandHeaderFactory,
                     &CreateVekQoCmdHdrFactory);
}

VekQoRegisterAdhesion(VekIAfrCommandHeaderFactory, VekQoCmdHdrFactory)
