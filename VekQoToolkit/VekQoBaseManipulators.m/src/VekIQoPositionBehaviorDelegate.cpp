/*
 * Defines the identifier of the position delegate interface; a static object enters the
 * interface's metaclass in the dictionary under it, with no call needed from elsewhere.
 */
#include "VekIQoPositionBehaviorDelegate.h"

#include "VekQoClassMacros.h"

const IID IID_VekIQoPositionBehaviorDelegate = {
    0xE8AA7829, 0x12A0, 0x4442, {0xB4, 0xA0, 0xAA, 0x7E, 0x15, 0xF2, 0x3E, 0xBF}};

VekImplementClassFull(VekIQoPositionBehaviorDelegate, 0, VekBaseUnknown, "VekNull", VEKQO_FRAMEWORK,
                      &IID_VekIQoPositionBehaviorDelegate)

static VekFillDictionary s_identifier(IID_VekIQoPositionBehaviorDelegate, CLSID_VekMetaClass,
                                      VekIQoPositionBehaviorDelegate::MetaObject());
