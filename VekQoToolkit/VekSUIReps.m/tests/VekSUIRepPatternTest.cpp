/*
 * Tests the shared store-and-rebuild helpers through one small quad rep. Each setter passes its
 * member, the new value and a lambda around Create to a helper, which checks the value, stores it
 * and rebuilds when the update flag asks for it. Create drops the old child, draws a fresh one
 * from the stored members and attaches it, keeping a weak reference for later access. The tests
 * compare the stored state with the drawn child, count builds, and make allocations fail to see
 * what is left behind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Vek3DFinalBagRep.h"
#include "Vek3DPlanarFaceGP.h"
#include "VekQoClassMacros.h"
#include "VekQoTestWatch.h"
#include "VekRepWeakRef.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

// The smallest rep of the pattern: one quad, a colour, a size, a visibility and a depth flag.
class QuadRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  // Member initialisers run before this body, so the first build draws a visible quad of size 1,
  // white with alpha 100, with depth on.
  QuadRep() { Create(); }
  ~QuadRep() override { DropChild(_child); }

  HRESULT Update() { return Create(); }
  HRESULT SetColor(int r, int g, int b, int a, unsigned char update) {
    return StoreColor(_colour, r, g, b, a, update, [this] { return Create(); });
  }
  // Zero, negative and NaN sizes are refused with E_FAIL, and the old size stays.
  HRESULT SetSize(float size, unsigned char update) {
    return StorePositive(_size, size, update, [this] { return Create(); });
  }
  // Setting the value already held answers S_FALSE here, but E_FAIL for the depth flag below.
  HRESULT SetVisibility(unsigned char visible, unsigned char update) {
    return StoreVisibility(_visible, visible, update, [this] { return Create(); });
  }
  HRESULT SetZBufferBehavior(unsigned char depth, unsigned char update) {
    return StoreDepthFlag(_depth, depth, update, [this] { return Create(); });
  }
  // Null after a failed build. The static cast holds because Create attaches no other class of
  // child.
  VekSurfacicRep* Child() const {
    return _child ? static_cast<VekSurfacicRep*>(_child->GetRep()) : nullptr;
  }
  // Counts attempts, failed ones and the constructor's included, so tests compare against a
  // starting value.
  int builds = 0;
  float _size = 1.0f;

private:
  HRESULT Create() {
    ++builds;
    // The old child goes first, so when creation fails below the rep is left with no child instead
    // of an outdated one.
    DropChild(_child);
    VekSurfacicRep* child = VekSurfacicRep::CreateRep();
    if (!child) return E_FAIL;
    if (_visible) {
      const float s = _size;
      // Corners run in zigzag order, as a triangle strip needs: (0,0), (s,0), (0,s), (s,s).
      const float v[] = {0, 0, 0, s, 0, 0, 0, s, 0, s, s, 0};
      const float n[] = {0, 0, 1};
      // Offsets into the float array, not vertex numbers: vertex 3 starts at float 9.
      const int strip[] = {0, 3, 6, 9};
      const int perStrip[] = {4};
      auto* face = new (std::nothrow)
          Vek3DPlanarFaceGP(v, 12, n, nullptr, 0, strip, 1, perStrip, nullptr, 0, nullptr, nullptr, 3, 21);
      if (face) {
        auto* set = new VekGraphicAttributeSet(
            MakeAttributeSet(_colour[0], _colour[1], _colour[2], _colour[3], ShadedBit | DepthMode(_depth ? 3 : 0)));
        // The child's mode is touched just for a translucent colour; an opaque quad makes no such
        // call, and a test counts on that.
        if (ApplyTransparency(*set, _colour[3])) child->SetTransparentMode(1);
        child->AddFace(face, set);
      }
    }
    // Centred on the quad. The radius is the full size, which exceeds the half diagonal of about
    // 0.71 times the size. A hidden quad gets the same bounds.
    const Vek3DBoundingSphere sphere(_size / 2, _size / 2, 0, _size, 0);
    child->SetBoundingElement(sphere);
    SetBoundingElement(sphere);
    return AttachChild(*this, child, _child);
  }

  VekRepWeakRef* _child = nullptr;
  int _colour[4] = {255, 255, 255, 100};
  unsigned char _visible = 1;
  unsigned char _depth = 1;
};
VekQoImplementClass(QuadRep, 1, Vek3DFinalBagRep, "VekNull")

namespace {
// Needs an attached child with its face drawn; a hidden quad has no primitive 1.
const VekGraphicAttributeSet& FaceSet(const QuadRep& rep) { return *rep.Child()->GetPrimitiveAttributes(1); }
}  // namespace

TEST(VekSUIRepPattern, ColourAndTransparencyRules) {
  struct Case {
    int r, g, b, a;
    std::uint32_t colour;
    bool transparent;
  };
  const Case cases[] = {
      {300, -1, 255, 256, 0x00FFFFFFu, false},  // 256 or more: colour 0, alpha 255, stays opaque
      {255, 255, 255, -1, 0xFFFFFFB3u, true},   // alpha -1: transparent, byte 255 becomes 179
      {255, 255, 255, 100, 0xFFFFFF64u, true},  // the default
      {10, 20, 30, 255, 0x0A141EFFu, false},    // alpha 255: opaque
      {0, 0, 0, 300, 0x000000FFu, false},
      {-256, 511, 256, 0, 0x00000000u, true},  // -256 keeps its low byte 0; 511 is 256 or more
  };
  for (const Case& c : cases) {
    VekGraphicAttributeSet set = MakeAttributeSet(c.r, c.g, c.b, c.a, ShadedBit | DepthMode(3));
    // The raw alpha is passed because its low byte is ambiguous: -1 and 255 both end in 255, yet
    // just -1 is transparent.
    EXPECT_EQ(ApplyTransparency(set, c.a), c.transparent ? 1 : 0) << c.a;
    EXPECT_EQ(set.GetColorWord(), c.colour) << c.r << " " << c.g << " " << c.b << " " << c.a;
    // Depth mode 3 contributes 0x30 and transparency 0x80, so the low byte is 0x31 or 0xB1.
    EXPECT_EQ(set.GetFlagWord(), 0xFF040431u | (c.transparent ? 0x80u : 0u)) << c.a;
  }
}

TEST(VekSUIRepPattern, RebuildMakesOneFreshChild) {
  QuadRep* rep = new QuadRep();
  EXPECT_STREQ(rep->GetMetaObject()->GetBase()->GetName(), "Vek3DFinalBagRep");
  ASSERT_NE(rep->Child(), nullptr);
  EXPECT_EQ(rep->GetChildren()->Size(), 1);
  EXPECT_EQ(FaceSet(*rep).GetFlagWord(), 0xFF0404B1u);
  EXPECT_EQ(rep->Child()->GetTransparentMode(), 1);
  Watch old(rep->Child());
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_FALSE(old.Alive());  // no child survives a rebuild
  EXPECT_EQ(rep->GetChildren()->Size(), 1);
  rep->Release();
}

TEST(VekSUIRepPattern, SetterAnswers) {
  QuadRep* rep = new QuadRep();
  const int built = rep->builds;
  EXPECT_EQ(rep->SetVisibility(1, 1), S_FALSE);
  EXPECT_EQ(rep->SetZBufferBehavior(1, 1), E_FAIL);
  EXPECT_EQ(rep->SetSize(0.0f, 1), E_FAIL);
  EXPECT_EQ(rep->SetSize(-1.0f, 1), E_FAIL);
  // NaN needs its own case: it compares false with everything, so a plain test for zero or less
  // would let it through.
  EXPECT_EQ(rep->SetSize(std::numeric_limits<float>::quiet_NaN(), 1), E_FAIL);
  EXPECT_EQ(rep->_size, 1.0f);
  EXPECT_EQ(rep->builds, built);
  // Update flag 0 stores only; the drawn child shows the old values until Update.
  EXPECT_EQ(rep->SetColor(1, 2, 3, 255, 0), S_OK);
  EXPECT_EQ(rep->SetZBufferBehavior(0, 0), S_OK);
  EXPECT_EQ(rep->SetVisibility(0, 0), S_OK);
  EXPECT_EQ(rep->builds, built);
  EXPECT_EQ(FaceSet(*rep).GetColorWord(), 0xFFFFFF64u);
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_EQ(rep->Child()->GetPrimitiveCount(), 0);  // hidden: the child is made, empty
  // This one rebuild also draws the colour and depth flag stored earlier with flag 0.
  EXPECT_EQ(rep->SetVisibility(1, 1), S_OK);
  EXPECT_EQ(FaceSet(*rep).GetColorWord(), 0x010203FFu);
  EXPECT_EQ(FaceSet(*rep).GetFlagWord(), 0xFF040401u);  // depth off, opaque
  EXPECT_EQ(rep->Child()->GetTransparentModeCallCount(), 0);
  rep->Release();
}

TEST(VekSUIRepPattern, FailedChildCreationLeavesNoChildUntilTheNextRebuild) {
  long before = VekBaseUnknown::LiveObjectCount();
  QuadRep* rep = new QuadRep();
  // The child is the first allocation in a rebuild, so this failure strikes after the old child
  // was dropped.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(rep->Update(), E_FAIL);
  EXPECT_EQ(rep->Child(), nullptr);
  EXPECT_EQ(rep->GetChildren()->Size(), 0);
  // The stored value stays stored even when its rebuild fails.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(rep->SetSize(2.0f, 1), E_FAIL);
  EXPECT_EQ(rep->_size, 2.0f);
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_NE(rep->Child(), nullptr);
  // The weak reference cannot be had: the child is attached all the same.
  VekBaseUnknown::FailNextAllocations(1, 2);  // child and face made, the weak reference fails
  EXPECT_EQ(rep->Update(), E_FAIL);
  // Failure is reported although the child is in the list. The list still owns it, as the final
  // object count shows.
  EXPECT_EQ(rep->GetChildren()->Size(), 1);
  rep->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// Create, add and forget: destroying the parent frees the rep and its child.
TEST(VekSUIRepPattern, AddedRepBelongsToItsParent) {
  long before = VekBaseUnknown::LiveObjectCount();
  Vek3DBagRep* parent = new Vek3DBagRep();
  QuadRep* rep = new QuadRep();
  // No Release follows: from here on the parent's Destroy accounts for the rep.
  ASSERT_EQ(parent->AddChild(rep), S_OK);
  Watch child(rep->Child());
  parent->Destroy();
  EXPECT_FALSE(child.Alive());
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}
