// The value dictionary and its announcements with each allocation refused in turn.
#include <gtest/gtest.h>

#include "Vek3DBagRep.h"
#include "VekQoAllocationSweep.h"
#include "VekQoTypedParam.h"
#include "VekQoValueTestSupport.h"
#include "VekRep.h"

namespace {

class Held : public VekBaseUnknown {};

// Sets `name` and checks that a success left a readable value of that name.
template <class T>
void Set(VekQoSweepRun& run, VekQoDictionary* d, const char* name, const T& value) {
  HRESULT hr = d->SetParam(name, value);
  run.ExpectClean(hr == S_OK, std::string("setting ") + name);
  T out{};
  if (hr == S_OK) run.Expect(d->GetParam(name, out) == S_OK && out == value, std::string("reading ") + name);
}

// A dictionary with a value of every type, copied into another with operator=:
// what the copy holds is what the source holds, value for value.
void DictionaryCopy(VekQoSweepRun& run) {
  VekApplication* app = VekApplication::MainApplication();
  auto* source = new (std::nothrow) VekQoDictionary();
  auto* target = new (std::nothrow) VekQoDictionary();
  auto* object = new (std::nothrow) Held();
  auto* rep = new (std::nothrow) VekRep();
  auto* bag = new (std::nothrow) Vek3DBagRep();
  auto* inner = new (std::nothrow) VekQoDictionary();
  if (source && target && object && rep && bag && inner) {
    VekMathTransformation t;
    const double coef[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6};
    t.SetCoef(coef);
    Set(run, source, "bool", static_cast<unsigned char>(1));
    Set(run, source, "int", 7);
    Set(run, source, "float", 1.5f);
    Set(run, source, "double", 2.25);
    Set(run, source, "text", VekUnicodeString("h\xC3\xA9"));
    Set(run, source, "point", VekMathPoint(1, 2, 3));
    Set(run, source, "vector", VekMathVector(0, 0, 1));
    Set(run, source, "axis", VekMathAxis(VekMathPoint(1, 1, 1), VekMathVector(0, 1, 0), VekMathVector(-1, 0, 0),
                                         VekMathVector(0, 0, 2)));
    Set(run, source, "plane", VekMathPlane(VekMathPoint(0, 0, 3), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)));
    Set(run, source, "transformation", t);
    const int three[] = {4, 5, 6};
    run.ExpectClean(source->SetParam("ints", 3, three) == S_OK, "setting ints");
    run.ExpectClean(source->SetParam("rep", static_cast<const VekRep*>(rep)) == S_OK, "setting rep");
    run.ExpectClean(source->SetParam("bag", bag) == S_OK, "setting bag");
    run.ExpectClean(source->SetParam("strong", object, 0) == S_OK, "setting strong");
    run.ExpectClean(source->SetParam("weak", object, 1) == S_OK, "setting weak");
    inner->SetParam("x", 8);
    run.ExpectClean(source->SetParam("inner", inner) == S_OK, "setting inner");
    target->SetParam("old", 1);

    *target = *source;
    VekListValVekUnicodeString names = source->ParamList();
    int copied = 0;
    for (int i = 1; i <= names.Size(); ++i) copied += target->Contains(names[i]);
    run.ExpectClean(copied == names.Size() && target->ParamList().Size() == names.Size(), "every value copied");
    // A value the source could not take in full is copied as it stands.
    int x = 0, ints[3] = {};
    VekRep* sourceRep = nullptr;
    VekRep* readRep = nullptr;
    VekBaseUnknown* readObject = nullptr;
    if (target->Contains("int")) run.Expect(target->GetParam("int", x) == S_OK && x == 7, "copied int");
    if (target->Contains("ints"))
      run.Expect(target->GetParam("ints", ints) == S_OK && ints[2] == 6, "copied ints");
    if (target->Contains("rep"))
      run.Expect(target->GetParam("rep", readRep) == source->GetParam("rep", sourceRep) && readRep == sourceRep,
                 "copied rep");
    if (target->Contains("strong"))
      run.Expect(target->GetParam("strong", readObject) == S_OK && readObject == object, "copied strong");
    run.Expect(target->Contains("old") == 0, "the target's own values are gone");
  }
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{source, target, object, rep, bag, inner})
    if (o) o->Release();
  if (app) app->RunIdle();
}

// A listener on a value hears each setting with a snapshot of it; a setting
// whose announcement could not be made is still set.
void Announcement(VekQoSweepRun& run) {
  VekApplication* app = VekApplication::MainApplication();
  auto* d = new (std::nothrow) TestDictionary();
  auto* listener = new (std::nothrow) ValueListener();
  if (d && listener && d->SetParam("n", 1) == S_OK) {
    VekQoParam* p = d->Param("n");
    HRESULT listening = listener->Listen(p);
    run.ExpectClean(listening == S_OK, "listening");
    HRESULT hr = d->SetParam("n", 2);
    int n = 0;
    run.Expect(hr != S_OK || (d->GetParam("n", n) == S_OK && n == 2), "a successful setting is set");
    run.ExpectClean(listener->heard.size() == 1, "the setting is heard");
    for (const ValueListener::Heard& h : listener->heard) {
      // Without a snapshot the change is still heard, with no value.
      run.Expect(h.value != p && (h.value || run.Failed()), "the heard value is a snapshot");
      auto* typed = dynamic_cast<VekQoTypedParam<int>*>(h.value);
      run.Expect(!h.value || (typed && typed->Value() == 2), "the snapshot holds the new value");
    }
  } else {
    run.ExpectClean(false, "dictionary and listener");
  }
  if (d) d->Release();
  if (listener) listener->Release();
  if (app) app->RunIdle();
}

struct ValueSweep : testing::Test {
  VekApplication app;
};

}  // namespace

TEST_F(ValueSweep, ADictionaryOfEveryTypeCopied) { VekQoAllocationSweep(DictionaryCopy); }

// A refused event factory is reported by a check.
TEST_F(ValueSweep, AValueChangeAnnounced) { VekQoAllocationSweep(Announcement, {.expectedChecks = {"pEventFactory"}}); }
