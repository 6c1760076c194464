#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DFaceGP.h"
#include "VekMaterialApplication.h"
#include "VekQoActivationBehavior.h"
#include "VekQoColorChooserTestSupport.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoPreferences.h"
#include "VekSysPreferenceRepository.h"

namespace {

const double kPi = std::numbers::pi;

struct ColourPalette : ColourChooserFixture {
  // The repository lives as long as the process: a run of several tests starts each empty.
  ColourPalette() { ClearStored(); }
  VekQoColorPaletteManip* Make() {
    auto* p = Keep(new VekQoColorPaletteManip("Palette", 0));
    p->SetFather(father);
    return p;
  }
  // The colours the ring's children show, in child order.
  static std::vector<Rgb> Ring(VekQoColorPaletteManip* p) {
    std::vector<Rgb> out;
    const VekListPtrVekQoManipulator children = PalettePeer::Ring(p)->ManipList();
    for (int i = 1; i <= children.Size(); ++i) out.push_back(ColorOf(children[i]));
    return out;
  }
  static VekSysPreferenceRepository* Repository() {
    return VekSysPreferenceRepository::GetPreferenceRepository("VekQoColorChooserPreferences");
  }
  // The six stored slots, -1 for an empty one.
  static std::vector<Rgb> Stored() {
    int r[6], g[6], b[6];
    VekSysPreferenceRepository* repo = Repository();
    if (!repo || repo->ReadSetting("QoColorChooserMRURed", r, 6) != 6 ||
        repo->ReadSetting("QoColorChooserMRUGreen", g, 6) != 6 || repo->ReadSetting("QoColorChooserMRUBlue", b, 6) != 6)
      return {};
    std::vector<Rgb> out;
    for (int i = 0; i < 6; ++i) out.push_back({r[i], g[i], b[i]});
    return out;
  }
  // Nothing kept, as in a new settings directory.
  static void ClearStored() {
    const int none[6] = {-1, -1, -1, -1, -1, -1};
    for (const char* key : {"QoColorChooserMRURed", "QoColorChooserMRUGreen", "QoColorChooserMRUBlue"})
      Repository()->WriteSetting(key, none, 6);
  }
  static void Store(const std::vector<Rgb>& colours) {
    VekRawCollint r, g, b;
    for (const Rgb& c : colours) r.Append(c[0]), g.Append(c[1]), b.Append(c[2]);
    ASSERT_EQ(VekQoPreferences::SetMRUColors(r, g, b, 6), S_OK);
  }
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kNone{-1, -1, -1};

TEST_F(ColourPalette, AFreshPalette) {
  VekQoColorPaletteManip* p = Make();
  EXPECT_EQ(p->NbManips(), 2);
  VekQoColorWheelManip* wheel = PalettePeer::Wheel(p);
  EXPECT_EQ(p->Manip("ColorWheelManip"), wheel);
  EXPECT_EQ(wheel->WheelRadius(), 50.0f);
  EXPECT_EQ(wheel->WheelThickness(), 10.0f);
  // Mirrored in Y, not turned.
  const VekMathTransformation mirror = wheel->Position();
  EXPECT_EQ(mirror * VekMathPoint(1, 2, 3), VekMathPoint(1, -2, 3));
  // No swatch shown; six spares waiting, deactivated and hidden, all named alike.
  EXPECT_EQ(p->Manip("RecentlyUsedRadialManipulator"), PalettePeer::Ring(p));
  EXPECT_EQ(PalettePeer::Ring(p)->NbManips(), 0);
  ASSERT_EQ(PalettePeer::Spares(p), 6);
  for (int i = 1; i <= 6; ++i) {
    VekQoManipulator* spare = PalettePeer::Spare(p, i);
    EXPECT_TRUE(spare->Name() == VekUnicodeString("ColorItem"));
    EXPECT_EQ(spare->State(), VekQoManipulatorDeactivated);
    EXPECT_FALSE(spare->IsVisible());
  }
  EXPECT_TRUE(PalettePeer::Lists(p).empty());
  EXPECT_FALSE(PalettePeer::View(p));
  EXPECT_FALSE(PalettePeer::Item(p));
  // The fixed minimum box, and an activation area 1.5 x 3 x 1 times the area.
  const VekQoBox min = p->GetMinimumAreaBox();
  EXPECT_EQ(min.Corner(), VekMathPoint(-73, -12, -77));
  EXPECT_EQ(min.U(), VekMathVector(150, 0, 0));
  const VekQoBox box = p->GeometricalArea(1)->LayoutingBoundingBox(), active = p->GeometricalArea(1)->ActivationBox();
  EXPECT_NEAR(active.U().Norm(), 1.5 * box.U().Norm(), 1e-9);
  EXPECT_NEAR(active.V().Norm(), 3.0 * box.V().Norm(), 1e-9);
}

TEST_F(ColourPalette, RecentlyUsedColours) {
  std::vector<Rgb> seven;
  for (int i = 1; i <= 7; ++i) seven.push_back({i, 10 * i, 20 * i});
  const std::vector<Rgb> sevenToTwo(seven.rbegin(), seven.rend() - 1);
  const struct {
    const char* what;
    std::vector<Rgb> before, added, ring, stored;
    int spares;
  } rows[] = {
      {"three into an empty ring", {}, {kRed, kGreen, kBlue}, {kBlue, kGreen, kRed},
       {kBlue, kGreen, kRed, kNone, kNone, kNone}, 3},
      {"one already there moves to the front", {kRed, kGreen, kBlue}, {kGreen}, {kGreen, kBlue, kRed},
       {kGreen, kBlue, kRed, kNone, kNone, kNone}, 3},
      {"the seventh pushes the first out", {}, seven, sevenToTwo, sevenToTwo, 0},
      {"six, then the oldest again", {}, {seven[0], seven[1], seven[2], seven[3], seven[4], seven[5], seven[0]},
       {seven[0], seven[5], seven[4], seven[3], seven[2], seven[1]},
       {seven[0], seven[5], seven[4], seven[3], seven[2], seven[1]}, 0},
  };
  for (const auto& row : rows) {
    ClearStored();
    VekQoColorPaletteManip* p = Make();
    for (const Rgb& c : row.before) PalettePeer::AddColor(p, c[0], c[1], c[2], true);
    for (const Rgb& c : row.added) EXPECT_EQ(PalettePeer::AddColor(p, c[0], c[1], c[2], true), S_OK) << row.what;
    EXPECT_EQ(Ring(p), row.ring) << row.what;
    EXPECT_EQ(PalettePeer::Spares(p), row.spares) << row.what;
    EXPECT_EQ(Stored(), row.stored) << row.what;
    std::vector<std::array<int, 3>> lists(row.ring.begin(), row.ring.end());
    EXPECT_EQ(PalettePeer::Lists(p), lists) << row.what;
    // Every swatch in use is shown; the ring's layout placed them on its arc.
    const VekListPtrVekQoManipulator children = PalettePeer::Ring(p)->ManipList();
    for (int i = 1; i <= children.Size(); ++i) EXPECT_TRUE(children[i]->IsVisible()) << row.what;
  }
}

TEST_F(ColourPalette, TheSwatchesSitOnTheRingsArc) {
  VekQoColorPaletteManip* p = Make();
  for (int i = 0; i < 6; ++i) PalettePeer::AddColor(p, i, i, i, false);
  // Radius 67 in the XZ plane, from -7 pi / 8 to -pi / 8; the first in use is
  // the last made, at the end of the arc.
  const VekListPtrVekQoManipulator children = PalettePeer::Ring(p)->ManipList();
  for (int i = 1; i <= 6; ++i) {
    const VekMathPoint at = VekMathPoint() + children[i]->PositionInFatherRef().GetVector();
    EXPECT_NEAR(std::hypot(at.GetX(), at.GetZ()), 67.0, 1e-9) << i;
    EXPECT_NEAR(at.GetY(), 0.0, 1e-9) << i;
  }
  const VekMathVector first = children[1]->Position().GetVector(), last = children[6]->Position().GetVector();
  const double end = -kPi / 8, begin = -7 * kPi / 8;
  // The layout puts angle a at (cos a, 0, sin a): the arc lies on the side of -Z.
  EXPECT_NEAR(first.GetX(), 67 * std::cos(end), 1e-9);
  EXPECT_NEAR(first.GetZ(), 67 * std::sin(end), 1e-9);
  EXPECT_NEAR(last.GetX(), 67 * std::cos(begin), 1e-9);
  EXPECT_NEAR(last.GetZ(), 67 * std::sin(begin), 1e-9);
}

TEST_F(ColourPalette, LoadedFromThePreferences) {
  const struct {
    const char* what;
    std::vector<Rgb> stored, ring;
  } rows[] = {
      {"two kept colours", {{10, 20, 30}, {40, 50, 60}}, {{10, 20, 30}, {40, 50, 60}}},
      // An empty slot is skipped; values above 255 are taken as 255.
      {"out of range", {{300, 20, 30}, {-1, 5, 5}, {40, 999, 60}}, {{255, 20, 30}, {40, 255, 60}}},
  };
  for (const auto& row : rows) {
    Store(row.stored);
    const int saves = Repository()->GetSaveCount();
    VekQoColorPaletteManip* p = Make();
    EXPECT_EQ(Ring(p), row.ring) << row.what;
    EXPECT_EQ(PalettePeer::Spares(p), 6 - static_cast<int>(row.ring.size())) << row.what;
    EXPECT_EQ(Repository()->GetSaveCount(), saves) << row.what;  // loading writes nothing
  }
}

TEST_F(ColourPalette, ASwatchClick) {
  VekQoColorPaletteManip* p = Make();
  PalettePeer::AddColor(p, 10, 20, 30, false);
  auto* swatch = static_cast<VekQoColorItemManip*>(PalettePeer::Ring(p)->ManipList()[1]);
  ClearPulses();
  swatch->Activate(1, 1);
  ASSERT_EQ(Pulses().size(), 1u);
  EXPECT_EQ(Pulses()[0].value, 0.2);  // a short pulse as it wakes
  ClearPulses();
  Press();
  Release();
  ASSERT_EQ(Pulses().size(), 1u);
  EXPECT_EQ(Pulses()[0].hand, 1u);
  EXPECT_EQ(Pulses()[0].value, 1.0);
  EXPECT_EQ(ColorOf(PalettePeer::Wheel(p)), (Rgb{10, 20, 30}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"colour 10 20 30 status 0"}));
  EXPECT_EQ(father->last, swatch->GetColorChangeNotification());
}

TEST_F(ColourPalette, TheWheelsDragHoldsTheContact) {
  VekQoColorPaletteManip* p = Make();
  p->Sleep(1, 1);
  VekQoActivationBehavior* contact = p->ActivationBehavior();
  VekQoColorWheelManip* wheel = PalettePeer::Wheel(p);
  const struct {
    const char* what;
    void (*end)(ColourPalette&, VekQoColorPaletteManip*);
    unsigned char contactAfter;
  } rows[] = {
      {"released", [](ColourPalette& f, VekQoColorPaletteManip*) { f.Release(); }, 1},
      {"the wheel put to sleep",
       [](ColourPalette&, VekQoColorPaletteManip* pal) { PalettePeer::Wheel(pal)->Sleep(1, 1); }, 1},
      // The wheel's last word (status 0) must not wake a deactivated palette's contact.
      {"the palette deactivated", [](ColourPalette&, VekQoColorPaletteManip* pal) { pal->Desactivate(1, 1); }, 0},
  };
  for (const auto& row : rows) {
    Hand(0, 0, 0);  // the palette wakes (and puts the wheel to sleep)
    Hand(0, 0, 0.2);  // the wheel wakes
    ASSERT_EQ(wheel->State(), VekQoManipulatorActivated) << row.what;
    // Its recognizer first sees the trigger up again (a drag cut short left it down).
    Hand(0, 0, 0.3);
    Press();
    Hand(45, 0, 0.5);  // on the ring: hue 0, red
    EXPECT_EQ(contact->Activity(), 0) << row.what;
    row.end(*this, p);
    EXPECT_EQ(contact->Activity(), row.contactAfter) << row.what;
    EXPECT_EQ(Heard(), (std::vector<std::string>{"colour 255 0 0 status 1", "colour 255 0 0 status 0"})) << row.what;
    Release();
    p->Sleep(1, 1);
  }
}

TEST_F(ColourPalette, TheCurrentColourBand) {
  VekQoColorPaletteManip* p = Make();
  EXPECT_EQ(p->SetColor(1, 2, 3), S_FALSE);  // no view yet
  ASSERT_EQ(PalettePeer::CreateView(p), S_OK);
  ASSERT_EQ(PalettePeer::CreateView(p), S_OK);  // once
  VekQoRepManipulator* view = PalettePeer::View(p);
  EXPECT_EQ(p->Manip("CurrentColorManip"), view);
  Vek3DBagRep* rep = view->Rep("CurrentColorRep");
  ASSERT_TRUE(rep);
  auto* band = static_cast<Vek3DCustomRep*>((*rep->GetChildren())[1]);
  auto* face = static_cast<Vek3DFaceGP*>(band->GetPrimitive(1));
  ASSERT_EQ(face->GetVertexCount(), 22);
  ASSERT_EQ(face->GetTriangleCount(), 20);
  const std::vector<float>& v = face->GetVertices();
  const struct {
    int vertex;
    double radius, angle;
  } rows[] = {{0, 55, 2 * kPi / 3}, {5, 55, kPi / 2}, {10, 55, kPi / 3}, {11, 67.5, 2 * kPi / 3}, {21, 67.5, kPi / 3}};
  for (const auto& row : rows) {
    EXPECT_NEAR(v[3 * row.vertex], row.radius * std::cos(row.angle), 1e-4) << row.vertex;
    EXPECT_NEAR(v[3 * row.vertex + 1], row.radius * std::sin(row.angle), 1e-4) << row.vertex;
    EXPECT_EQ(v[3 * row.vertex + 2], 0.0f) << row.vertex;
  }
  // Offsets into the vertex array, three a vertex.
  const std::vector<int>& t = face->GetTriangles();
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{0, 3, 33, 33, 3, 36}));
  EXPECT_EQ(std::vector<int>(t.end() - 6, t.end()), (std::vector<int>{27, 30, 60, 60, 30, 63}));
  const std::vector<float>& uv = face->GetTextureCoordinates();
  EXPECT_EQ(uv[2 * 5], 0.5f);
  EXPECT_EQ(uv[2 * 16 + 1], 1.0f);
  // The area: the unit box grown to the band.
  const VekQoBox area = view->GeometricalArea(0)->LayoutingBoundingBox();
  EXPECT_NEAR(area.Corner().GetX(), -33.75, 1e-4);
  EXPECT_NEAR(area.Corner().GetY(), 0, 1e-9);
  EXPECT_NEAR(area.U().Norm(), 67.5, 1e-4);
  EXPECT_NEAR(area.V().Norm(), 67.5, 1e-4);
  EXPECT_NEAR(area.W().Norm(), 1, 1e-9);
  // Turned a quarter about X: its Y goes to Z.
  const VekMathVector up = view->Position() * VekMathVector(0, 1, 0);
  EXPECT_NEAR(up.GetZ(), 1, 1e-9);
  EXPECT_EQ(rep->GetInheritanceMode(), 4100);
  EXPECT_FALSE(rep->GetMaterialApplication());

  // The band shows the colour clamped: 300 is 255, -1 is 0.
  EXPECT_EQ(p->SetColor(300, -1, 128), S_OK);
  EXPECT_EQ(rep->GetGraphicAttributeSet().GetColorWord(), 0xFF0080FFu);
  EXPECT_EQ(ColorOf(PalettePeer::Wheel(p)), (Rgb{255, 0, 128}));
  // With a material its "Color" takes the colour instead.
  auto* application = new VekMaterialApplication();
  auto* material = new VekGraphicMaterial();
  const float black[4] = {0, 0, 0, 1};
  material->SetShaderParameter("Color", VekGraphicMaterial::ColorParameter, black);
  application->SetGraphicMaterial(material);
  rep->SetMaterialApplication(application);
  material->Release();
  application->Release();
  EXPECT_EQ(p->SetColor(-20, 999, 51), S_OK);
  EXPECT_EQ(ShaderValues(rep, "Color"), (std::vector<float>{0, 1, 0.2f, 1}));
}

TEST_F(ColourPalette, TheCurrentColourSwatch) {
  VekQoColorPaletteManip* p = Make();
  unsetenv("VekGraphicPath");
  EXPECT_EQ(PalettePeer::CreateItem(p), E_FAIL);
  EXPECT_FALSE(PalettePeer::Item(p));
  setenv("VekGraphicPath", (std::string(VEK_SOURCE_DIR) + "/resources").c_str(), 1);
  ASSERT_EQ(PalettePeer::CreateItem(p), S_OK);
  VekQoColorItemManip* item = PalettePeer::Item(p);
  EXPECT_EQ(p->Manip("CurrentColorItemManip"), item);
  const VekMathVector at = item->Position().GetVector();
  EXPECT_NEAR(at.GetX(), 67 * std::cos(kPi / 8), 1e-9);
  EXPECT_NEAR(at.GetZ(), 67 * std::sin(kPi / 8), 1e-9);
  // Without a band the swatch alone shows the colour.
  EXPECT_EQ(p->SetColor(1, 2, 3), S_FALSE);
  EXPECT_EQ(ColorOf(static_cast<VekQoManipulator*>(item)), (Rgb{1, 2, 3}));
}

TEST_F(ColourPalette, WithoutAWheel) {
  VekQoColorPaletteManip* p = Make();
  PalettePeer::DropWheel(p);
  int r = 7, g = 8, b = 9;
  EXPECT_EQ(p->GetColor(r, g, b), E_FAIL);
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{7, 8, 9}));
  EXPECT_EQ(p->SetColor(1, 2, 3), E_FAIL);
  EXPECT_EQ(p->AddRecentlyUsedColor(), E_FAIL);
  EXPECT_TRUE(Ring(p).empty());
}

TEST_F(ColourPalette, ASwatchTheRingRefusesStaysASpare) {
  VekQoColorPaletteManip* p = Make();
  // The last spare is already the ring's child: adding it again fails.
  PalettePeer::Ring(p)->Add(PalettePeer::Spare(p, 6), 0);
  EXPECT_EQ(PalettePeer::AddColor(p, 1, 2, 3, true), E_FAIL);
  EXPECT_EQ(PalettePeer::Spares(p), 6);
  EXPECT_TRUE(PalettePeer::Lists(p).empty());
  EXPECT_EQ(Stored(), std::vector<Rgb>(6, kNone));
}

TEST_F(ColourPalette, TheContactOffsetReachesEveryPart) {
  VekQoColorPaletteManip* p = Make();
  PalettePeer::AddColor(p, 1, 2, 3, false);
  const VekMathTransformation offset(VekMathVector(0, 0, -30));
  static_cast<VekQoContactActivationBehavior*>(p->ActivationBehavior())->SetOffsetTransfoInLocalRef(offset);
  p->Sleep(1, 1);
  for (VekQoManipulator* part : {static_cast<VekQoManipulator*>(PalettePeer::Wheel(p)),
                                 PalettePeer::Ring(p)->ManipList()[1]}) {
    auto* contact = static_cast<VekQoContactActivationBehavior*>(part->ActivationBehavior());
    EXPECT_EQ(contact->OffsetTransfoInLocalRef().GetVector(), offset.GetVector());
  }
}

// ---- The swatch on its own -----------------------------------------------------------

TEST_F(ColourPalette, ASwatch) {
  auto* item = Keep(new VekQoColorItemManip("Swatch", nullptr, nullptr, 12.0, 300, 20, -4, 3));
  int r = 0, g = 0, b = 0;
  item->GetColor(r, g, b);
  EXPECT_EQ((Rgb{r, g, b}), (Rgb{300, 20, -4}));  // kept as given
  Vek3DBagRep* rep = item->Rep("Swatch");
  ASSERT_TRUE(rep && rep->IsAKindOf("VekQoColorItemRep"));
  item->SetColor(0, 51, 255);
  EXPECT_EQ(ShaderValues(rep, "Color"), (std::vector<float>{0, 0.2f, 1, 1}));
  // The area: a cube of edge 24 about the origin, three times as tall for the hand.
  const VekQoBox box = item->GeometricalArea(1)->LayoutingBoundingBox();
  EXPECT_EQ(box.Corner(), VekMathPoint(-12, -12, -12));
  EXPECT_DOUBLE_EQ(item->GeometricalArea(1)->ActivationBox().V().Norm(), 72);
  // "Angle": a full turn once woken from sleep, 0 once asleep again.
  const float turn = static_cast<float>(2 * kPi);
  item->Activate(1, 1);
  EXPECT_EQ(ShaderValues(rep, "Angle"), (std::vector<float>{0}));  // woken from deactivated
  item->Sleep(1, 1);
  item->Activate(1, 1);
  EXPECT_EQ(ShaderValues(rep, "Angle"), (std::vector<float>{turn}));
  item->Sleep(1, 1);
  EXPECT_EQ(ShaderValues(rep, "Angle"), (std::vector<float>{0}));
}

}  // namespace
