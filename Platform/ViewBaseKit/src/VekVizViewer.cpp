/*
 * Implements the viewpoint's projections, the counted references of windows and notifications, and
 * the viz viewer's scene and picking. Both projection directions rest on the frame rebuilt from
 * the stored sight and up at each call, so the far point of a sight line projects back, up to
 * rounding, to the screen point it came from while placement, size and scale stay the same.
 * Picking makes no geometric test: it records its arguments and copies out the answers prepared
 * beforehand.
 */
#include "Vek3DViewpoint.h"
#include "VekGraphicWindow.h"
#include "VekRep.h"
#include "VekRepTreeDump.h"
#include "VekViewerEvent.h"
#include "VekVisuAnimation.h"
#include "VekVizViewer.h"
#include "VekVueNotification.h"
#include "VisStylusDeviceEvent.h"

VekImplementClass(VekVizViewer, VekBaseUnknown)
VekImplementClass(VekViewpoint, VekBaseUnknown)
VekImplementClass(Vek3DViewpoint, VekViewpoint)
VekImplementClass(VekGraphicWindow, VekBaseUnknown)
VekImplementClass(VisStylusDevice, VekBaseUnknown)
VekImplementClass(VisDeviceEvent, VekBaseUnknown)
VekImplementClass(VisStylusDeviceEvent, VisDeviceEvent)
VekImplementClass(VekViewerEvent, VekNotification)
VekImplementClass(VekVueNotification, VekNotification)

void Vek3DViewpoint::SetOriginSightUp(const VekMathPoint& origin, const float sight[3], const float up[3]) {
  _origin = origin;
  for (int i = 0; i < 3; ++i) {
    _sight[i] = sight[i];
    _up[i] = up[i];
  }
  // Counts calls, not changes: placing the same view twice adds 2.
  ++_placements;
}

void Vek3DViewpoint::GetSight(float sight[3]) const {
  for (int i = 0; i < 3; ++i) sight[i] = _sight[i];
}

void Vek3DViewpoint::GetUp(float up[3]) const {
  for (int i = 0; i < 3; ++i) up[i] = _up[i];
}

HRESULT Vek3DViewpoint::SetProjectionType(int type) {
  // A refused type leaves the current projection in force.
  if (type != Perspective && type != Parallel) return E_INVALIDARG;
  _projection = type;
  return S_OK;
}

bool Vek3DViewpoint::Frame(VekMathVector& sight, VekMathVector& right, VekMathVector& up) const {
  sight = VekMathVector(_sight[0], _sight[1], _sight[2]);
  right = sight.Cross(VekMathVector(_up[0], _up[1], _up[2]));
  // A zero sight, or an up along the sight, makes the cross product zero, which has no direction
  // to normalise.
  if (sight.Normalize() != S_OK || right.Normalize() != S_OK) return false;
  // Already of unit length, as right and sight are unit and perpendicular. It replaces the given
  // up, which may lean towards the sight: the default sight (0, 0, -1) and up (0, 1, 0) give right
  // (1, 0, 0) and up (0, 1, 0).
  up = right.Cross(sight);
  return true;
}

HRESULT Vek3DViewpoint::ComputeScreenPoint(const VekMathPoint& point, const float size[2], float mmPerUnit,
                                           float screen[2]) const {
  VekMathVector sight, right, up;
  // The negated comparisons refuse a NaN size as well as zero and negative ones.
  if (!Frame(sight, right, up) || !(size[0] > 0.0f) || !(size[1] > 0.0f)) return E_FAIL;
  const VekMathVector d = point - _origin;
  double scale;
  if (_projection == Parallel) {
    if (!(mmPerUnit > 0.0f)) return E_FAIL;
    // At 0.25 mm per pixel the scale is 4, so a point 10 mm to the right lands 40 pixels right of
    // the centre, whatever its depth.
    scale = 1.0 / mmPerUnit;
  } else {
    const double depth = d.Dot(sight);
    if (!(depth > 0.0)) return E_FAIL;
    // The height scales both axes, so shapes keep their proportions. On 800 x 600, a point at
    // depth 100 and 50 to the right has scale 300 / 100 = 3 and lands at x = 400 + 150 = 550.
    scale = size[1] / 2.0 / depth;
  }
  screen[0] = static_cast<float>(size[0] / 2.0 + d.Dot(right) * scale);
  screen[1] = static_cast<float>(size[1] / 2.0 + d.Dot(up) * scale);
  return S_OK;
}

HRESULT Vek3DViewpoint::ComputeSightLine(const float screen[2], const float size[2], float mmPerUnit,
                                         VekMathPoint& nearPoint, VekMathPoint& farPoint) const {
  VekMathVector sight, right, up;
  if (!Frame(sight, right, up) || !(size[0] > 0.0f) || !(size[1] > 0.0f)) return E_FAIL;
  const double x = screen[0] - size[0] / 2.0, y = screen[1] - size[1] / 2.0;
  if (_projection == Parallel) {
    if (!(mmPerUnit > 0.0f)) return E_FAIL;
    nearPoint = _origin + right * (x * mmPerUnit) + up * (y * mmPerUnit);
    farPoint = nearPoint + sight;
  } else {
    // The perspective formula inverted at depth 1: x = 550 on 800 x 600 is 150 pixels off centre,
    // and 150 * 2 / 600 = 0.5 to the right per unit of depth.
    VekMathVector line = sight + right * (x * 2.0 / size[1]) + up * (y * 2.0 / size[1]);
    // The line has a component of 1 along the sight, so it cannot be zero and the result needs no
    // check.
    line.Normalize();
    nearPoint = _origin;
    farPoint = _origin + line;
  }
  return S_OK;
}

VekGraphicWindow::~VekGraphicWindow() {
  for (VekGraphicWindow* w : _windows) w->Release();
  for (VekViewpoint* v : _viewpoints) v->Release();
}

VekGraphicWindow* VekGraphicWindow::GetWindow(int index) const {
  // The window is borrowed: no reference is added for the caller, and an index out of range gives
  // null.
  return index >= 0 && index < GetWindowCount() ? _windows[static_cast<std::size_t>(index)] : nullptr;
}

void VekGraphicWindow::AddWindow(VekGraphicWindow* window) {
  if (!window) return;
  window->AddRef();
  _windows.push_back(window);
}

VekViewpoint* VekGraphicWindow::GetViewpoint(int index) const {
  return index >= 0 && index < GetViewpointCount() ? _viewpoints[static_cast<std::size_t>(index)] : nullptr;
}

void VekGraphicWindow::AddViewpoint(VekViewpoint* viewpoint) {
  if (!viewpoint) return;
  viewpoint->AddRef();
  _viewpoints.push_back(viewpoint);
}

VekViewerEvent::VekViewerEvent(VisDeviceEvent* deviceEvent, VekVizViewer* viewer)
    : _event(deviceEvent), _viewer(viewer) {
  if (_event) _event->AddRef();
  if (_viewer) _viewer->AddRef();
}

VekViewerEvent::~VekViewerEvent() {
  if (_event) _event->Release();
  if (_viewer) _viewer->Release();
}

VekVueNotification::VekVueNotification(VekNotification* data) : _data(data) {
  if (_data) _data->AddRef();
}

VekVueNotification::~VekVueNotification() {
  if (_data) _data->Release();
}

// The new viewpoint gets no AddRef; the destructor's single Release gives it up.
VekVizViewer::VekVizViewer() : _main(new Vek3DViewpoint()) {}

VekVizViewer::~VekVizViewer() {
  while (_scene.Size() > 0) DetachRep(_scene[_scene.Size()]);
  // The animations it took over die with it.
  for (VekVisuAnimationWeakRef* ref : _animations) {
    // Null for an animation already deleted elsewhere, which delete ignores; the reference itself
    // must still be released.
    delete ref->GetAnimation();
    ref->Release();
  }
  _main->Release();
  SetStylusDevice(nullptr);
}

int VekVizViewer::AttachRep(VekRep* rep) {
  // Refusing a rep already present keeps one reference per entry, which DetachRep relies on.
  if (!rep || _scene.Locate(rep)) return 0;
  rep->AddRef();
  _scene.Append(rep);
  return 1;
}

int VekVizViewer::DetachRep(VekRep* rep) {
  // Only a rep that was really in the scene has a reference to give back.
  if (!rep || !_scene.RemoveValue(rep)) return 0;
  rep->Release();
  return 1;
}

std::string VekVizViewer::DumpScene() const {
  std::string out;
  // VekListPtr counts from 1, so the last index is Size() itself.
  for (int i = 1; i <= _scene.Size(); ++i) out += VekDumpRepTree(_scene[i]);
  return out;
}

void VekVizViewer::SetStylusDevice(VisStylusDevice* stylus) {
  // Taken before the old device is released, so setting the same one again keeps it alive.
  if (stylus) stylus->AddRef();
  if (_stylus) _stylus->Release();
  _stylus = stylus;
}

int VekVizViewer::Pick(int style, const float origin[3], const float direction[3], float nearDistance,
                       float farDistance, float tolerance1, float tolerance2, VekPickPathList& list,
                       const VekRepPath* repPath, int flag1, int flag2, int flag3, int flag4, int flag5) {
  ++_picks;
  _last.style = style;
  for (int i = 0; i < 3; ++i) {
    _last.origin[i] = origin[i];
    _last.direction[i] = direction[i];
  }
  _last.nearDistance = nearDistance;
  _last.farDistance = farDistance;
  _last.tolerance1 = tolerance1;
  _last.tolerance2 = tolerance2;
  // Just the pointer is recorded, with no reference taken, so it may be followed only while the
  // caller's path exists.
  _last.repPath = repPath;
  const int flags[5] = {flag1, flag2, flag3, flag4, flag5};
  for (int i = 0; i < 5; ++i) _last.flags[i] = flags[i];
  // Paths already in the caller's list count towards the limit: with a limit of 5 and 4 paths
  // present, only the first answer is added.
  for (int i = 1; i <= _answers.GetSize() && list.GetSize() < list.GetMaxPickLimit(); ++i)
    list.AddPath(_answers.GetPath(i));
  return 1;
}
