#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekFillDictionary.h"

// Loading the library registers its classes in a fixed order: the immersive
// base command, the session front with the state-command base, the header
// factory, the render loop, the manipulators' delegate interfaces and their
// ties, the UI-controller delegate's interface, the pointers, the navigation
// commands, the skill sets' interfaces, the skill-set UI controller's data
// source tie, the basic skill sets, the navigation wheel and the skill-set
// chooser, then the launchers.
TEST(Registration, LoadTimeRegistrationsFollowTheTable) {
  typedef VekRegistrationRecord R;
  struct Row {
    R::Form form;
    const char* name;
    const char* itf;
  };
  const std::vector<Row> table = {
      {R::CreationByName, "VekIVBaseCmd", ""},
      {R::Adhesion, "VekImmersiveNotificationRouter", "VekBaseUnknown"},
      {R::Adhesion, "VekImmersiveSessionController", "VekBaseUnknown"},
      {R::CreationByName, "VekQoBaseStateCmd", ""},
      {R::Adhesion, "VekQoCmdHdrFactory", "VekIAfrCommandHeaderFactory"},
      {R::Adhesion, "VekQoSUIApplicativeCommandManager", "IVIApplicativeCommandManager"},
      {R::ComponentCreation, "VekQoSUIApplicativeCommandManager", ""},
      {R::Adhesion, "VekQoSceneRenderLoopBehavior", "IVISUIBehaviour"},
      {R::ComponentCreation, "VekQoSceneRenderLoopBehavior", ""},
      {R::InterfaceIdentifier, "VekIQoActivationBehaviorDelegate", ""},
      {R::InterfaceIdentifier, "VekIQoChildsSelectionBehaviorDelegate", ""},
      {R::InterfaceIdentifier, "VekIQoPositionBehaviorDelegate", ""},
      {R::Adhesion, "VekQoManipulator", "VekIQoActivationBehaviorDelegate"},
      {R::Adhesion, "VekQoManipulator", "VekIQoChildsSelectionBehaviorDelegate"},
      {R::Adhesion, "VekQoManipulator", "VekIQoPositionBehaviorDelegate"},
      {R::InterfaceIdentifier, "VekIQoUIControllerDelegate", ""},
      {R::CreationByName, "VekIVLightSaberController", ""},
      {R::CreationByName, "VekIVRayController", ""},
      {R::CreationByName, "VekIVAirGrabCmd", ""},
      {R::CreationByName, "VekIVFlyCmd", ""},
      {R::CreationByName, "VekIVWalkCmd", ""},
      {R::CreationByName, "VekIVTeleportCmd", ""},
      {R::CreationByName, "VekIVSceneGrabCmd", ""},
      {R::InterfaceIdentifier, "VekIQoSkillSet", ""},
      {R::InterfaceIdentifier, "VekIQoSkillSetDataSource", ""},
      {R::Adhesion, "VekIVSkillSetUIController", "VekIQoSkillSetDataSource"},
      {R::Adhesion, "VekQoEmptySkillSet", "VekIQoSkillSet"},
      {R::ComponentCreation, "VekQoEmptySkillSet", ""},
      {R::Adhesion, "VekQoNavigationSkillSet", "VekIQoSkillSet"},
      {R::ComponentCreation, "VekQoNavigationSkillSet", ""},
      {R::Adhesion, "VekQoNavigationWheelSkillSet", "VekIQoSkillSet"},
      {R::ComponentCreation, "VekQoNavigationWheelSkillSet", ""},
      {R::CreationByName, "VekQoSkillsetChooser", ""},
      {R::CreationByName, "VekQoARHeadsetCmd", ""},
      {R::CreationByName, "VekQoARHeadsetSetupPanel", ""},
      {R::CreationByName, "VekQoARHeadsetSetupWidgetSYPMetaClassBuilder", ""},
      {R::CreationByName, "VekQoHMDCmd", ""},
      {R::CreationByName, "VekQoScenarioCmdHeader", ""},
  };
  // The platform registers classes of its own; the toolkit's are named VekQo…, VekIQo…, VekIV… and
  // VekImmersive….
  std::vector<R> log;
  for (const R& r : VekFillDictionary::Log())
    for (const char* prefix : {"VekQo", "VekIQo", "VekIV", "VekImmersive"})
      if (r.name.rfind(prefix, 0) == 0) log.push_back(r);
  ASSERT_EQ(log.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(log[i].form, table[i].form) << "entry " << i;
    EXPECT_EQ(log[i].name, table[i].name) << "entry " << i;
    EXPECT_EQ(log[i].interfaceName, table[i].itf) << "entry " << i;
  }
}
