/*
 * Follows a rep through its life in the rep services: created, attached to a viewer, given a view
 * mode, removed and destroyed. Failing calls are mixed in, and the log compared at the end must
 * show each step in order, failures included.
 */
#include <gtest/gtest.h>

#include "IVIRepServices.h"
#include "Vek3DBagRep.h"
#include "VekVizViewer.h"

// The rep to attach holds the root; attaching goes through the viewer's scene.
TEST(IVIRepServices, CreatesAttachesAndRecords) {
  IVIRepServices* services = IVIRepServices::GetInstance();
  ASSERT_EQ(services, IVIRepServices::GetInstance());
  VekVizViewer* viewer = new VekVizViewer();
  // Counted after the viewer exists, so the final check must come before the viewer is released.
  const long before = VekBaseUnknown::LiveObjectCount();

  VekRep* attached = nullptr;
  const IVRepProperties properties(IVRepAttachModeData(0, 0, nullptr), IVRepViewModeData(1, 8, viewer), 1, 1);
  Vek3DBagRep* root = services->CreateRep(properties, attached);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(attached, nullptr);
  ASSERT_EQ(root->GetParents().size(), 1u);
  EXPECT_EQ(root->GetParents()[0], attached);

  EXPECT_EQ(services->AddRepToViewer(attached, viewer, 0), S_OK);
  EXPECT_EQ(services->AddRepToViewer(attached, viewer, 0), E_FAIL);
  EXPECT_EQ(viewer->GetScene().Size(), 1);
  EXPECT_EQ(viewer->DumpScene(), "Vek3DBagRep show=0 sphere=empty\n  Vek3DBagRep show=0 sphere=empty\n");
  EXPECT_EQ(services->SetViewMode(attached, IVRepViewModeData(1, 3, viewer)), S_OK);
  EXPECT_EQ(services->SetViewMode(nullptr, IVRepViewModeData(1, 3, viewer)), E_FAIL);
  EXPECT_EQ(services->RemoveRepFromViewer(attached, viewer, 0), S_OK);
  EXPECT_EQ(services->RemoveRepFromViewer(attached, nullptr, 0), E_FAIL);

  services->FailNextCreation();
  // Starts non-null to show that a failed creation clears the output.
  VekRep* none = attached;
  EXPECT_EQ(services->CreateRep(properties, none), nullptr);
  EXPECT_EQ(none, nullptr);

  const std::vector<std::string> log = {"create view=8 attach=0", "add", "add failed", "view 3", "view 3 failed",
                                        "remove", "remove failed", "create view=8 attach=0 failed"};
  EXPECT_EQ(services->Log(), log);
  // Destroying the parent must take the root with it, or the count would not return to its
  // starting value.
  attached->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
  viewer->Release();
}
