/*
 * Gives its identity to the interface through which menus read the skill sets, and enters it in
 * the dictionary when the module loads.
 */
#include "VekIQoSkillSetDataSource.h"

#include "VekQoClassMacros.h"

const IID IID_VekIQoSkillSetDataSource = {
    0x22B98D63, 0xC019, 0x447A, {0xBB, 0x36, 0x79, 0xDC, 0x2E, 0x40, 0xE3, 0x09}};

VekImplementClassFull(VekIQoSkillSetDataSource, 0, VekBaseUnknown, "VekNull", VEKQO_FRAMEWORK,
                      &IID_VekIQoSkillSetDataSource)

static VekFillDictionary s_identifier(IID_VekIQoSkillSetDataSource, CLSID_VekMetaClass,
                                      VekIQoSkillSetDataSource::MetaObject());
