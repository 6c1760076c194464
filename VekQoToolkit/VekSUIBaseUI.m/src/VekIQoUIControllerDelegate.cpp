/*
 * Defines the interface id of VekIQoUIControllerDelegate, ties it to the class and enters it with
 * the class's meta object in a dictionary during static initialisation.
 */
#include "VekIQoUIControllerDelegate.h"

#include "VekQoClassMacros.h"

const IID IID_VekIQoUIControllerDelegate = {
    0xF6CD1EA1, 0x2C82, 0x42AF, {0x91, 0x82, 0xFB, 0xD5, 0x77, 0x9C, 0x2E, 0x92}};

VekImplementClassFull(VekIQoUIControllerDelegate, 0, VekBaseUnknown, "VekNull", VEKQO_FRAMEWORK,
                      &IID_VekIQoUIControllerDelegate)

static VekFillDictionary s_identifier(IID_VekIQoUIControllerDelegate, CLSID_VekMetaClass,
                                      VekIQoUIControllerDelegate::MetaObject());
