// A colour palette with each allocation refused in turn: whatever it could
// make works, and once released nothing of it is left.
#include <gtest/gtest.h>

#include "VekQoAllocationSweep.h"
#include "VekQoColorChooserTestSupport.h"

namespace {

struct ColourPaletteSweep : ColourChooserFixture {};

// Built, coloured, given a recent colour and both current-colour views, its
// wheel dragged on the ring, then released.
TEST_F(ColourPaletteSweep, BuiltUsedAndReleased) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    auto* palette = new (std::nothrow) VekQoColorPaletteManip("Palette", 0);
    if (palette) {
      palette->SetFather(father);
      run.ExpectClean(palette->SetColor(0, 255, 0) == S_FALSE, "the wheel takes the colour");
      int r = 0, g = 0, b = 0;
      run.Expect(FAILED(palette->GetColor(r, g, b)) || (r == 0 && g == 255 && b == 0) || run.Failed(),
                 "the colour read back");
      run.ExpectClean(palette->AddRecentlyUsedColor() == S_OK, "the colour is used");
      run.ExpectClean(PalettePeer::CreateView(palette) == S_OK, "the band is made");
      run.ExpectClean(PalettePeer::CreateItem(palette) == S_OK, "the current-colour swatch is made");
      if (VekQoColorWheelManip* wheel = PalettePeer::Wheel(palette)) {
        wheel->Activate(1, 1);
        Hand(0, 0, 0);
        Press();
        Hand(45, 0, 0);
        Release();
        run.ExpectClean(ColorOf(wheel) == (Rgb{255, 0, 0}), "the drag turned the hue");
      }
      palette->SetFather(nullptr);
      palette->Release();
    } else {
      run.ExpectClean(false, "the palette");
    }
    Idle();
  }, {.every = 11, .expectedChecks = {"pEventFactory", "i_pEvent"}});
}

}  // namespace
