// A displayer holding reps of each kind with each allocation refused in turn:
// a rep that could not be added is not in the displayer, and nothing is left
// behind once the displayer is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Vek3DBagRep.h"
#include "Vek3DSUICurveRep.h"
#include "VekFrmLayout.h"
#include "VekIVRepDisplayer.h"
#include "VekQoAllocationSweep.h"
#include "VekQoLinkedRig.h"
#include "VekSUI2DRingRep.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIBoxRep.h"
#include "VekSUICylinderRep.h"
#include "VekSUIDiskRep.h"
#include "VekSUIElasticRep.h"
#include "VekSUIImageRep.h"
#include "VekSUIPlaneRep.h"
#include "VekSUISphereRep.h"

namespace {

// One maker per kind of rep; each answers null when its allocation is refused.
const std::vector<std::function<Vek3DBagRep*()>>& Makers() {
  static const std::vector<std::function<Vek3DBagRep*()>> makers = {
      [] { return new (std::nothrow) Vek3DBagRep(); },
      [] { return new (std::nothrow) VekSUIBoxRep(); },
      [] { return new (std::nothrow) VekSUISphereRep(VekMathPoint(0, 0, 1), 0.5f); },
      [] { return new (std::nothrow) VekSUICylinderRep(VekMathPoint(), VekMathPoint(0, 1, 0), 0.1f); },
      [] { return new (std::nothrow) VekSUIElasticRep(VekMathPoint(), VekMathPoint(1, 0, 0)); },
      [] { return new (std::nothrow) VekSUIDiskRep(VekMathPoint(), VekMathVector(0, 0, 1), 1.0); },
      [] { return new (std::nothrow) VekSUI2DRingRep(VekMathPoint(), VekMathVector(0, 0, 1), 1.0, 2.0); },
      [] { return new (std::nothrow) VekSUIPlaneRep(VekMathAxis(), 1.0f, 1.0f); },
      [] { return new (std::nothrow) VekSUI2DTextRep("Title", "below", 0); },
      [] {
        VekListValVekMathPoint points;
        points.Append(VekMathPoint());
        points.Append(VekMathPoint(1, 0, 0));
        points.Append(VekMathPoint(1, 1, 0));
        return new (std::nothrow) Vek3DSUICurveRep(points);
      },
      [] { return new (std::nothrow) VekSUIImageRep(0.2f, 0.1f, "icon"); },
  };
  return makers;
}

class OpenDisplayer : public VekIVRepDisplayer {
public:
  using VekIVRepDisplayer::VekIVRepDisplayer;
  using VekIVRepDisplayer::GetTrackerBagRep;
};

struct RepDisplayerSweep : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  ~RepDisplayerSweep() override {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
};

}  // namespace

TEST_F(RepDisplayerSweep, RepsOfEachKindInWorldLocalAndTrackerBags) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    auto* d = new (std::nothrow) OpenDisplayer(VekUnicodeString("Owner"));
    run.ExpectClean(d != nullptr, "the displayer");
    if (!d) return;
    // Each kind once, the places in turn (each place holds several kinds, the
    // tracker bags both hands): every allocation is swept, none sampled.
    for (std::size_t i = 0; i < Makers().size(); ++i) {
      const int place = static_cast<int>(i % 3);
      const unsigned int hand = 1 + (i / 3) % 2;
      std::string name = "rep" + std::to_string(i);
      Vek3DBagRep* rep = Makers()[i]();
      HRESULT hr = E_FAIL;
      if (rep && place == 0) hr = d->AddRepToWorld(name.c_str(), rep);
      if (rep && place == 1) hr = d->AddRep(name.c_str(), rep);
      if (rep && place == 2) hr = d->AnchorToTracker(name.c_str(), hand, rep);
      run.ExpectClean(hr == S_OK, "adding " + name);
      Vek3DBagRep* bag = place == 0   ? d->GetWorldBagRep(0)
                         : place == 1 ? d->GetLocalBagRep(0)
                                      : d->GetTrackerBagRep(hand, 0);
      if (hr == S_OK) {
        run.Expect(d->Rep(name.c_str()) == rep, name + " is found by its name");
        run.Expect(bag && rep->GetParents().size() == 1 && rep->GetParents()[0] == bag, name + " is in its bag");
      } else {
        run.Expect(d->Rep(name.c_str()) == nullptr, name + " not added is not in the displayer");
        if (rep) {
          run.Expect(rep->GetParents().empty(), name + " not added hangs nowhere");
          rep->Release();  // not taken
        }
      }
    }
    linked.Pose(1, 1, 2, 3);
    linked.Pose(2, -1, 0, 0);
    d->Release();
    linked.app->RunIdle();
  }, {.expectedChecks = {"pEventFactory"}});  // the hand recognizers' refused event factory is reported
}
