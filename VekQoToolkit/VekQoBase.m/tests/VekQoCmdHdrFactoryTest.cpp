/*
 * Checks which command headers the factory declares in the frame, in what order, and what each
 * creation call answers. The tests call CreateCommandHeaders with a filter, or CreateCommandHeader
 * with one id, then read the frame's own list back through DeclaredIds. That list is state shared
 * by the whole process, so counts such as 31 or 5 hold only when a test starts with no header
 * declared. The last tests cover the metaclass and the route from the late type to a factory
 * through its adhesion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekQoCmdHdrFactory.h"

namespace {

// These are the ids that filter 1 selects, in table order. They also open the full list, so index
// i here must match index i of DeclaredIds.
const char* const kNavigation[] = {"VekIVFlyHdr", "VekIVWalkHdr", "VekIVTeleportHdr", "VekIVAirGrabHdr",
                                   "VekIVSceneGrabHdr"};

// Reads the frame's list rather than anything kept by the factory, so headers made elsewhere would
// show up too.
std::vector<std::string> DeclaredIds() {
  VekListPtr<VekCommandHeader> list;
  VekCommandHeader::ListHeaders(list);
  std::vector<std::string> ids;
  // The frame's list counts from 1 while the returned vector counts from 0: ids[5] is list[6].
  for (int i = 1; i <= list.Size(); ++i) ids.push_back(list[i]->GetID().Std());
  return ids;
}

}  // namespace

TEST(QoCmdHdrFactory, AllHeadersInTableOrderOnceOnly) {
  VekQoCmdHdrFactory* f = new VekQoCmdHdrFactory();
  EXPECT_EQ(f->CreateCommandHeaders(0), S_OK);
  std::vector<std::string> ids = DeclaredIds();
  ASSERT_EQ(ids.size(), 31u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ids[i], kNavigation[i]);
  EXPECT_EQ(ids[5], "VekQoRepManipulatorSampleHdr");
  EXPECT_EQ(ids[12], "VekQoStartSkillsetHdr");
  EXPECT_EQ(ids[30], "VekQoPositionAnchorToTrackerComponentSampleHdr");

  // Declared already: nothing again, and each single declaration says so.
  EXPECT_EQ(f->CreateCommandHeaders(0), S_OK);
  // Comparing the whole vector catches both a duplicate and a change of order; a size check alone
  // would miss the latter.
  EXPECT_EQ(DeclaredIds(), ids);
  for (const std::string& id : ids) EXPECT_EQ(f->CreateCommandHeader(id), S_FALSE) << id;
  f->Release();
}

// Each filter on a fresh frame (every case runs in its own process).
struct FilterCase {
  // 0 selects the whole table, 1 the navigation headers and 2 the samples. Another value such as 3
  // matches nothing, yet the call still answers S_OK.
  unsigned int filter;
  size_t count;
  // Both ids are null when count is 0, and are then not read.
  const char* first;
  const char* last;
};
class QoCmdHdrFactoryFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(QoCmdHdrFactoryFilter, SelectsExactlyItsGroup) {
  const FilterCase& c = GetParam();
  VekQoCmdHdrFactory f;
  EXPECT_EQ(f.CreateCommandHeaders(c.filter), S_OK);
  std::vector<std::string> ids = DeclaredIds();
  ASSERT_EQ(ids.size(), c.count);
  // An empty vector has no front or back, and a null expected id cannot be compared with a string,
  // so the two cases with count 0 stop here.
  if (c.count) {
    EXPECT_EQ(ids.front(), c.first);
    EXPECT_EQ(ids.back(), c.last);
  }
}

// The groups split the table without overlap: 5 navigation headers and 26 samples make the 31 of
// filter 0.
INSTANTIATE_TEST_SUITE_P(
    Groups, QoCmdHdrFactoryFilter,
    testing::Values(FilterCase{0, 31, "VekIVFlyHdr", "VekQoPositionAnchorToTrackerComponentSampleHdr"},
                    FilterCase{1, 5, "VekIVFlyHdr", "VekIVSceneGrabHdr"},
                    FilterCase{2, 26, "VekQoRepManipulatorSampleHdr", "VekQoPositionAnchorToTrackerComponentSampleHdr"},
                    FilterCase{3, 0, nullptr, nullptr}, FilterCase{0xFFFFFFFFu, 0, nullptr, nullptr}));

TEST(QoCmdHdrFactory, NavigationThenSamplesGivesTheFullTableOrder) {
  VekQoCmdHdrFactory f;
  f.CreateCommandHeaders(1);
  EXPECT_EQ(DeclaredIds().size(), 5u);
  // The second call appends to the five headers already declared, so ids[4] is the last navigation
  // header and ids[5] the first sample. Calling with 2 before 1 would give another order.
  f.CreateCommandHeaders(2);
  std::vector<std::string> ids = DeclaredIds();
  ASSERT_EQ(ids.size(), 31u);
  EXPECT_EQ(ids[4], "VekIVSceneGrabHdr");
  EXPECT_EQ(ids[5], "VekQoRepManipulatorSampleHdr");
}

TEST(QoCmdHdrFactory, SingleHeaderCarriesItsLibraryClassAndFrameValues) {
  VekQoCmdHdrFactory f;
  EXPECT_EQ(f.CreateCommandHeader("VekIVFlyHdr"), S_OK);
  VekCommandHeader* h = VekCommandHeader::GetHeaderFromList("VekIVFlyHdr", 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetLoadName(), "VekQoBase");
  EXPECT_EQ(h->GetCmdClassName(), "VekIVFlyCmd");
  EXPECT_EQ(h->GetArgument(), nullptr);
  EXPECT_EQ(h->GetResourceName(), "QoToolkitHeader");
  EXPECT_EQ(h->GetFrameworkName(), "VekQoToolkit");
  EXPECT_EQ(h->GetFrameState(), 1);
  EXPECT_EQ(h->GetCmdState(), 0);
  // Asking for one id declares that header alone, not the rest of its group.
  EXPECT_EQ(DeclaredIds().size(), 1u);

  EXPECT_EQ(f.CreateCommandHeader("VekQoStartSkillsetHdr"), S_OK);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("VekQoStartSkillsetHdr")->GetLoadName(), "VekQoToolkitTstCmds");
}

TEST(QoCmdHdrFactory, UnknownIdDeclaresNothing) {
  VekQoCmdHdrFactory f;
  // Matching is exact: a change of case or a trailing blank is enough to miss, and the empty id is
  // answered like the others.
  for (const char* id : {"NotAHeader", "", "vekivflyhdr", "VekIVFlyHdr "})
    EXPECT_EQ(f.CreateCommandHeader(id), S_FALSE) << id;
  EXPECT_TRUE(DeclaredIds().empty());
}

TEST(QoCmdHdrFactory, OnlyTheRepManipulatorSampleIsACheckHeader) {
  VekQoCmdHdrFactory f;
  EXPECT_EQ(f.CreateCommandHeaders(0), S_OK);
  VekListPtr<VekCommandHeader> list;
  VekCommandHeader::ListHeaders(list);
  ASSERT_EQ(list.Size(), 31);
  EXPECT_EQ(list[6]->GetID().Std(), "VekQoRepManipulatorSampleHdr");
  // Position 6 in this list, counted from 1, is the header found at ids[5] in the table order
  // test.
  for (int i = 1; i <= list.Size(); ++i)
    EXPECT_EQ(list[i]->GetBehavior(), i == 6 ? 1 : 0) << list[i]->GetID().Std();
}

TEST(QoCmdHdrFactory, ExistingHeaderIsLeftAlone) {
  // The header is declared by hand first, with its own library and a behavior of 0. The factory
  // must answer S_FALSE and leave those values, although its own version of this header has
  // behavior 1.
  VekCommandHeader* mine = CreateCmdHdrArgs("VekQoRepManipulatorSampleHdr", "MyLib", "MyCmd", nullptr, "", "", 0);
  ASSERT_NE(mine, nullptr);
  VekQoCmdHdrFactory f;
  EXPECT_EQ(f.CreateCommandHeader("VekQoRepManipulatorSampleHdr"), S_FALSE);
  EXPECT_EQ(mine->GetLoadName(), "MyLib");
  EXPECT_EQ(mine->GetBehavior(), 0);
}

TEST(QoCmdHdrFactory, HeaderTheFrameCouldNotMakeIsNotReportedAsDeclared) {
  VekQoCmdHdrFactory f;
  // The factory already exists at this point, so the one failing allocation falls on the header.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(f.CreateCommandHeader("VekIVWalkHdr"), E_FAIL);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("VekIVWalkHdr"), nullptr);
  EXPECT_EQ(f.CreateCommandHeader("VekIVWalkHdr"), S_OK);  // a later try works
}

TEST(QoCmdHdrFactory, MetaclassExtendsTheLateType) {
  VekMetaClass* m = VekQoCmdHdrFactory::MetaObject();
  EXPECT_STREQ(m->GetName(), "VekQoCmdHdrFactory");
  EXPECT_EQ(m->GetKind(), 5);
  EXPECT_EQ(m->GetBase(), VekIAfrCommandHeaderFactory::MetaObject());
  EXPECT_STREQ(m->GetExtendedType(), "VekQoTHdrFactory");
  EXPECT_STREQ(m->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(m->GetSize(), sizeof(VekQoCmdHdrFactory));
  EXPECT_EQ(VekQoCmdHdrFactory::CreateItself(), nullptr);
  VekQoCmdHdrFactory f;
  EXPECT_TRUE(f.IsAKindOf("VekIAfrCommandHeaderFactory"));
}

TEST(QoCmdHdrFactory, LateTypeAnswersAFreshFactoryThroughItsAdhesion) {
  bool registered = false;
  // The registration must match in form, implementing class and interface together; a record that
  // agrees on only some of them does not count.
  for (auto& r : VekFillDictionary::Log())
    registered = registered || (r.form == VekRegistrationRecord::Adhesion && r.name == "VekQoCmdHdrFactory" &&
                                r.interfaceName == "VekIAfrCommandHeaderFactory");
  EXPECT_TRUE(registered);

  // This baseline is taken before the query, so the later difference covers the factory and its
  // headers.
  long before = VekBaseUnknown::LiveObjectCount();
  void* out = nullptr;
  ASSERT_EQ(VekQueryExtension("VekQoTHdrFactory", IID_VekIAfrCommandHeaderFactory, &out), S_OK);
  // The untyped pointer is read as VekBaseUnknown first and only then cast down, which lets the
  // compiler adjust the address if the two types do not start at the same place.
  auto* itf = static_cast<VekIAfrCommandHeaderFactory*>(static_cast<VekBaseUnknown*>(out));
  EXPECT_TRUE(itf->IsAKindOf("VekQoCmdHdrFactory"));
  EXPECT_EQ(itf->CreateCommandHeaders(1), S_OK);
  EXPECT_EQ(DeclaredIds().size(), 5u);
  long withHeaders = VekBaseUnknown::LiveObjectCount();
  itf->Release();
  // Releasing the interface destroys exactly one object, the factory, so the query handed out its
  // sole reference.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), withHeaders - 1);
  EXPECT_EQ(withHeaders - 1, before + 5);  // the headers stay with the frame

  // An existing factory adheres as itself.
  VekQoCmdHdrFactory* f = new VekQoCmdHdrFactory();
  // The adhesion returns the object it was given, with a reference of its own. That is why both
  // same and f are released although they are one object.
  VekBaseUnknown* same = CreateBOAVekIAfrCommandHeaderFactoryVekQoCmdHdrFactory(f, f);
  EXPECT_EQ(same, f);
  same->Release();
  f->Release();
}
