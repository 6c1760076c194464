/*
 * Static peer classes forward to the wheel's and the palette's private members, so a test can
 * force a state and read back what the public interface does not show. The fixture comes first: it
 * builds the session, and a test then hands each object it creates to Keep, which settles its
 * release. A test that wants to see colour changes makes the fixture's father the manipulator's
 * father. The father writes each change as a line of text, and Heard takes those lines out for
 * comparison with the expected ones.
 */
#pragma once
// What the colour chooser's tests share: access to the wheel's and the
// palette's private parts, a father that logs the colour notifications it
// receives, and a linked session with the right hand and its trigger, the
// graphic path on the project's resources and a settings directory of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "IVIOpenVRHandle.h"
#include "Vek3DRep.h"
#include "VekGraphicMaterial.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekMaterialApplication.h"
#include "VekQoColorChangeNotification.h"
#include "VekQoColorItemManip.h"
#include "VekQoColorPaletteManip.h"
#include "VekQoColorWheelManip.h"
#include "VekQoLinkedRig.h"
#include "VekQoRepManipulator.h"
#include "VekTexturePixelImage.h"

class VekQoColorWheelManipTestPeer {
public:
  using W = VekQoColorWheelManip;
  // Hue is a fraction of a turn, not degrees: 1/3 is green and 2/3 is blue.
  static void HSVToRGB(float h, float s, float v, float* r, float* g, float* b) {
    W::VekConvertFloatHSVToFloatRGB(h, s, v, r, g, b);
  }
  static void HSVToIntRGB(float h, float s, float v, int* r, int* g, int* b) {
    W::VekConvertFloatHSVToIntRGB(h, s, v, r, g, b);
  }
  static void RGBToHSV(float r, float g, float b, float* h, float* s, float* v) {
    W::VekConvertFloatRGBToFloatHSV(r, g, b, h, s, v);
  }
  static void IntRGBToHSV(int r, int g, int b, float* h, float* s, float* v) {
    W::VekConvertIntRGBToFloatHSV(r, g, b, h, s, v);
  }
  static void HSLToRGB(float h, float s, float l, float* r, float* g, float* b) {
    W::VekConvertFloatHSLToFloatRGB(h, s, l, r, g, b);
  }
  static double LinearToSRGB(double x) { return W::ConvertLinearToSRGB(x); }
  static void ApplyPixel(unsigned char* pixel, float r, float g, float b) {
    W::ApplyRGBOnRepresentationPixel(pixel, r, g, b);
  }

  // The fields the texture reads, set without the setters' checks.
  static void SetShape(W* w, float radius, float thickness, float hue) {
    // Values such as a thickness of 50 on a radius of 40, or a NaN hue, reach CreateTextureImage
    // this way. Only these three fields change here, so the tests read the triangle's vertices
    // after they have asked for the texture.
    w->_radius = radius;
    w->_thickness = thickness;
    w->_hue = hue;
  }
  // The caller takes over the result's reference. It may be null, for example with a radius of
  // 0.2.
  static VekTexturePixelImage* Texture(W* w) { return w->CreateTextureImage(); }
  // A, B, C, x before y.
  static std::array<float, 6> Vertices(W* w) { return {w->_ax, w->_ay, w->_bx, w->_by, w->_cx, w->_cy}; }
  static void SetVertices(W* w, const std::array<float, 6>& v) {
    // Same order as Vertices, so an array read there can be put back as it is.
    w->_ax = v[0], w->_ay = v[1], w->_bx = v[2], w->_by = v[3], w->_cx = v[4], w->_cy = v[5];
  }
  static int Pick(W* w, int x, int y) { return w->UpdateColorWheel(x, y); }
  static bool RingDrag(W* w) { return w->_ringDrag != 0; }
  static bool TriangleDrag(W* w) { return w->_triangleDrag != 0; }
  static VekIVRepDisplayer* Displayer(W* w) { return w->RepDisplayer(); }
  static VekIVSpatialDragGestureRecognizer* Recognizer(W* w) { return w->_pDragRecognizer; }
  // The handler runs without a gesture behind it, which works only while it does not read through
  // its three arguments.
  static void DragBegin(W* w) { w->OnDragBegin(nullptr, nullptr, nullptr); }
  static void DragChanged(W* w) { w->OnDragChanged(nullptr, nullptr, nullptr); }
  static VekMathPoint Projected(W* w) { return w->GetValueProjectedOnPlane(); }
  static HRESULT ShowProjectedPoint(W* w, const VekMathPoint& p) { return w->DisplayProjectedPoint(p); }
  static HRESULT ShowTrackerPoint(W* w) { return w->DisplayTrackerPoint(); }
  static VekVisColor RGBA(W* w) {
    VekVisColor c(0, 0, 0, 0);
    w->GetRGBA(c);
    return c;
  }
};

class VekQoColorPaletteManipTestPeer {
public:
  using P = VekQoColorPaletteManip;
  static VekQoColorWheelManip* Wheel(P* p) { return p->_pWheel; }
  static VekQoManipulator* Ring(P* p) { return p->_pRing; }
  static int Spares(P* p) { return p->_spares.Size(); }
  // The index counts from 1, as in the toolkit's other lists.
  static VekQoManipulator* Spare(P* p, int i) { return p->_spares[i]; }
  static VekQoRepManipulator* View(P* p) { return p->_pCurrentColorView; }
  static VekQoColorItemManip* Item(P* p) { return p->_pCurrentColorItem; }
  static HRESULT CreateView(P* p) { return p->CreateCurrentColorManip(); }
  static HRESULT CreateItem(P* p) { return p->CreateCurrentColorItemManip(); }
  static HRESULT AddColor(P* p, int r, int g, int b, bool save) { return p->AddRecentlyUsedColor(r, g, b, save); }
  static std::vector<std::array<int, 3>> Lists(P* p) {
    std::vector<std::array<int, 3>> out;
    // Three parallel lists make up the colours, so green and blue must be as long as red. The
    // newest colour comes first: adding red, green, then blue gives blue, green, red.
    for (int i = 1; i <= p->_red.Size(); ++i) out.push_back({p->_red[i], p->_green[i], p->_blue[i]});
    return out;
  }
  // The palette without its wheel (gone from its children too).
  static void DropWheel(P* p) {
    // Remove needs the pointer while it is still valid. Release then gives up the palette's own
    // reference, and the null keeps later calls away from an object that may be gone.
    p->Remove(p->_pWheel, 0);
    p->_pWheel->Release();
    p->_pWheel = nullptr;
  }
};

using WheelPeer = VekQoColorWheelManipTestPeer;
using PalettePeer = VekQoColorPaletteManipTestPeer;
using Rgb = std::array<int, 3>;

// Logs "colour R G B status S" for each colour notification it receives,
// and keeps the last notification object.
class ColourFather : public VekCommand {
public:
  ColourFather() : VekCommand(nullptr, "ColourFather") {}
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    // The kind check is what makes the static_cast below valid; other notifications go straight to
    // the base class.
    if (n->IsAKindOf("VekQoColorChangeNotification")) {
      auto* c = static_cast<VekQoColorChangeNotification*>(n);
      int r = 0, g = 0, b = 0;
      unsigned char status = 0;
      c->GetColor(r, g, b);
      c->GetTransactionStatus(status);
      // to_string promotes the status byte to int, so it prints as a digit, not as a character:
      // "colour 255 0 0 status 1".
      heard.push_back("colour " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) +
                      " status " + std::to_string(status));
      last = c;
    }
    return VekCommand::AnalyseNotification(sender, n);
  }
  std::vector<std::string> heard;
  // Holds no reference, so use it to compare identity, not to read the notification later.
  VekQoColorChangeNotification* last = nullptr;
};

// A shader parameter's values by name, empty when the rep has no such parameter.
inline std::vector<float> ShaderValues(Vek3DRep* rep, const char* name) {
  VekMaterialApplication* application = rep ? rep->GetMaterialApplication() : nullptr;
  VekGraphicMaterial* material = application ? application->GetGraphicMaterial() : nullptr;
  // A null rep, a missing application and a missing material all end here, so the comparison in
  // the test fails instead of the process crashing.
  if (!material) return {};
  for (int i = 0; i < material->GetShaderParameterCount(); ++i) {
    if (std::string(material->GetShaderParameterName(i)) != name) continue;
    // The buffer must have its full size before the values are copied in: one float for "Angle",
    // four for "Color".
    std::vector<float> values(material->GetShaderParameterType(i) == VekGraphicMaterial::FloatParameter ? 1 : 4);
    material->GetShaderParameterValues(i, values.data());
    return values;
  }
  return {};
}

struct ColourChooserFixture : testing::Test {
  static constexpr unsigned int kRight = 1, kTrigger = 4;
  std::filesystem::path settings;
  VekQoLinkedRig linked;
  ColourFather* father = new ColourFather();
  std::vector<VekBaseUnknown*> made;

  ColourChooserFixture() {
    // mkdtemp needs the six trailing X's and overwrites them in place, hence a local string that
    // can be modified.
    std::string pattern = (std::filesystem::temp_directory_path() / "vekqo-colour-XXXXXX").string();
    settings = mkdtemp(pattern.data());
    // The 1 replaces a value left by an earlier test in the same process, whose directory has been
    // removed. This runs after linked is built, but before the members of a derived fixture.
    setenv("VEK_SETTINGS_DIR", settings.c_str(), 1);
    setenv("VekGraphicPath", (std::string(VEK_SOURCE_DIR) + "/resources").c_str(), 1);
  }
  ~ColourChooserFixture() override {
    // Newest first, so an object goes before those made ahead of it. The father stays until the
    // idle rounds have run, so it is still there for whatever they deliver.
    for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->Release();
    Idle();
    father->Release();
    std::filesystem::remove_all(settings);
  }
  template <class T>
  T* Keep(T* object) {
    // Takes over the caller's reference, so a test must not release the object itself. Null must
    // stay out, since the destructor calls Release on each entry.
    made.push_back(object);
    return object;
  }
  void Idle() {
    for (int i = 0; i < 4; ++i) linked.app->RunIdle();
  }
  void Hand(double x, double y, double z) { linked.Pose(kRight, x, y, z); }
  void Press() { linked.rig.PressButton(kTrigger); }
  void Release() { linked.rig.ReleaseButton(kTrigger); }
  const std::vector<IVHapticPulse>& Pulses() { return linked.rig.Handle()->HapticPulses(); }
  // Call it just before the step under test: a swatch gives a pulse of 0.2 on waking, which would
  // otherwise be counted with the 1.0 of its click.
  void ClearPulses() { linked.rig.Handle()->ClearHapticPulses(); }
  // The heard lines since the last call.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    // Swapping with an empty vector takes the lines and resets the log at once; a second call
    // straight after returns nothing.
    out.swap(father->heard);
    return out;
  }
};

inline Rgb ColorOf(VekQoColorWheelManip* w) {
  Rgb c{};
  w->GetColor(c[0], c[1], c[2]);
  return c;
}
inline Rgb ColorOf(VekQoManipulator* m) {
  // Marks a null pointer or a manipulator of another kind. It differs from the -1 of an empty
  // stored slot, so the two cannot be confused in a failed comparison.
  Rgb c{-9, -9, -9};
  if (m && m->IsAKindOf("VekQoColorItemManip")) static_cast<VekQoColorItemManip*>(m)->GetColor(c[0], c[1], c[2]);
  return c;
}
