/*
 * Defines the identifier of the activation delegate interface and, during static initialisation,
 * enters its metaclass in the dictionary under that identifier, so the two must stay paired.
 */
#include "VekIQoActivationBehaviorDelegate.h"

#include "VekQoClassMacros.h"

const IID IID_VekIQoActivationBehaviorDelegate = {
    0x6D26A93E, 0x0BE6, 0x4AC5, {0xB7, 0x7E, 0x68, 0x03, 0x30, 0xE9, 0x3F, 0xD3}};

VekImplementClassFull(VekIQoActivationBehaviorDelegate, 0, VekBaseUnknown, "VekNull", VEKQO_FRAMEWORK,
                      &IID_VekIQoActivationBehaviorDelegate)

static VekFillDictionary s_identifier(IID_VekIQoActivationBehaviorDelegate, CLSID_VekMetaClass,
                                      VekIQoActivationBehaviorDelegate::MetaObject());
