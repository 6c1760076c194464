/*
 * Defines the identifier of the delegate interface for child selection and enters its metaclass in
 * the dictionary under that identifier during static initialisation, before any explicit call is
 * made here.
 */
#include "VekIQoChildsSelectionBehaviorDelegate.h"

#include "VekQoClassMacros.h"

const IID IID_VekIQoChildsSelectionBehaviorDelegate = {
    0xDCE1865E, 0xAB15, 0x4693, {0x8C, 0x76, 0x72, 0x46, 0x91, 0x79, 0x0F, 0x6A}};

VekImplementClassFull(VekIQoChildsSelectionBehaviorDelegate, 0, VekBaseUnknown, "VekNull", VEKQO_FRAMEWORK,
                      &IID_VekIQoChildsSelectionBehaviorDelegate)

static VekFillDictionary s_identifier(IID_VekIQoChildsSelectionBehaviorDelegate, CLSID_VekMetaClass,
                                      VekIQoChildsSelectionBehaviorDelegate::MetaObject());
