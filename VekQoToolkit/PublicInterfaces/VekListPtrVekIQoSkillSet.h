#pragma once
// Skill sets by position from 1; the list holds no references, its owners do.
#include "VekListPtr.h"

class VekIQoSkillSet;
typedef VekListPtr<VekIQoSkillSet> VekListPtrVekIQoSkillSet;
