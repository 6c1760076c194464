/*
 * Gives the skill-set interface its identifier and its class description, and enters the pair in
 * the dictionary when the module loads.
 */
#include "VekIQoSkillSet.h"

#include "VekQoClassMacros.h"

const IID IID_VekIQoSkillSet = {0xB1F313F5, 0x32F2, 0x4951, {0x99, 0x8D, 0xC9, 0x0E, 0x79, 0xB2, 0xC2, 0xAF}};

VekImplementClassFull(VekIQoSkillSet, 0, VekBaseUnknown, "VekNull", VEKQO_FRAMEWORK, &IID_VekIQoSkillSet)

static VekFillDictionary s_identifier(IID_VekIQoSkillSet, CLSID_VekMetaClass, VekIQoSkillSet::MetaObject());
