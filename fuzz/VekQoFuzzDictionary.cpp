// The value dictionary under a program of operations read from the input:
// typed settings and readings through every overload (mismatched types too),
// int arrays with and without capacity, strong and weak object values,
// removals, copies onto itself and from a dictionary it holds, and listeners
// that change the dictionaries while they are told of a change. At the end
// of every input the count of live objects is back where it started.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Vek3DBagRep.h"
#include "VekApplication.h"
#include "VekQoDictionary.h"
#include "VekQoParam.h"
#include "VekQoParamEventArgs.h"
#include "VekQoParamEventDispatcher.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

class Program {
public:
  Program(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool More() const { return _at < _size; }
  std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
  int Int() {
    int v = 0;
    for (int i = 0; i < 4; ++i) v = static_cast<int>(static_cast<unsigned>(v) << 8 | Byte());
    return v;
  }
  double Double() {
    // Small whole numbers and a few special values: enough to tell values apart.
    static const double special[] = {0.0, -0.0, 1e300, -1e-300, 0.5};
    std::uint8_t b = Byte();
    return b < 5 ? special[b] : static_cast<double>(static_cast<std::int8_t>(Byte()));
  }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// The value's dispatcher, reached as the dictionary's own callers do.
struct ParamAccess : VekQoParam {
  static VekQoParamEventDispatcher* Dispatcher(VekQoParam* p) {
    return (p->*(&ParamAccess::ParamEventDispatcher))(1);
  }
};
struct DispatcherAccess : VekQoParamEventDispatcher {
  static HRESULT Add(VekQoCmd* cmd, VekBaseUnknown* listener, VekSYPEventHandler*& handler) {
    return (cmd->*(&DispatcherAccess::AddSypEventHandler))(ValueChangedEvent(), listener, handler);
  }
};
struct Dictionary : VekQoDictionary {
  using VekQoDictionary::operator=;
  using VekQoDictionary::Param;
};

class Listener;

// Everything one input works on.
struct World {
  static constexpr int kDictionaries = 3, kObjects = 2, kListeners = 2, kNames = 4;
  Dictionary* dictionaries[kDictionaries] = {};
  VekBaseUnknown* objects[kObjects] = {};
  Vek3DBagRep* bag = nullptr;
  Listener* listeners[kListeners] = {};
  Program* program = nullptr;
  int depth = 0;

  static VekUnicodeString Name(int i) {
    static const char* names[kNames] = {"a", "b", "c", ""};
    return VekUnicodeString(names[i % kNames]);
  }
  void Step();
};

// Told of every change of the values it listens to; runs the program's next
// operation from inside the announcement, a few levels deep at most, so that
// the work stays bounded by the input's length.
class Listener : public VekBaseUnknown {
public:
  explicit Listener(World& world) : _world(world) {}
  void OnValueChanged(VekBaseUnknown*, VekSYPEventArgs* args) {
    if (!VekQoParamEventArgs::Param(args)) std::abort();  // every announcement carries its value
    if (_world.depth < 3 && _world.program->More()) _world.Step();
  }
  void Listen(VekQoParam* param) {
    VekQoParamEventDispatcher* d = param ? ParamAccess::Dispatcher(param) : nullptr;
    if (!d) return;
    VekSYPEventHandler* handler = new VekSYPWRefMethEventHandler<Listener>(this, &Listener::OnValueChanged);
    DispatcherAccess::Add(d, this, handler);
    handler->Release();
  }

private:
  World& _world;
};

void World::Step() {
  ++depth;
  Program& p = *program;
  const std::uint8_t op = p.Byte();
  const int di = p.Byte() % kDictionaries;
  Dictionary* d = dictionaries[di];
  const VekUnicodeString name = Name(p.Byte());
  switch (op % 24) {
    case 0: { unsigned char v = p.Byte(); d->SetParam(name, v); break; }
    case 1: { int v = p.Int(); d->SetParam(name, v); break; }
    case 2: { float v = static_cast<float>(p.Double()); d->SetParam(name, v); break; }
    case 3: { double v = p.Double(); d->SetParam(name, v); break; }
    case 4: d->SetParam(name, VekUnicodeString(std::string(p.Byte() % 8, 'x'))); break;
    case 5: d->SetParam(name, VekMathPoint(p.Double(), p.Double(), p.Double())); break;
    case 6: d->SetParam(name, VekMathVector(p.Double(), p.Double(), p.Double())); break;
    case 7: d->SetParam(name, VekMathAxis()); break;
    case 8: d->SetParam(name, VekMathPlane()); break;
    case 9: d->SetParam(name, VekMathTransformation(VekMathVector(p.Double(), 0, 0))); break;
    case 10: {
      // Count and values from the input, the values null for a count of 0xFF.
      const int count = static_cast<int>(p.Byte() % 6) - 1;
      std::vector<int> values(6, 7);
      d->SetParam(name, count, p.Byte() == 0xFF ? nullptr : values.data());
      break;
    }
    case 11: {
      const std::uint8_t which = p.Byte();
      if (which % 3 == 0) d->SetParam(name, static_cast<const VekRep*>(which & 4 ? bag : nullptr));
      else if (which % 3 == 1) d->SetParam(name, static_cast<const Vek3DBagRep*>(which & 4 ? bag : nullptr));
      else d->SetParam(name, static_cast<const VekBaseUnknown*>(which & 4 ? objects[which % kObjects] : nullptr), which >> 7);
      break;
    }
    case 12: {
      // A dictionary holds strong references only to those after it, so that
      // no cycle keeps them alive; weak references go anywhere.
      const int other = p.Byte() % kDictionaries;
      if (other > di) d->SetParam(name, static_cast<const VekQoDictionary*>(dictionaries[other]));
      else d->SetParam(name, static_cast<const VekBaseUnknown*>(dictionaries[other]), 1);
      break;
    }
    case 13: {
      // Every reading of a name, whatever it holds.
      unsigned char b; int i; float f; double x; VekUnicodeString s; VekMathPoint pt; VekMathVector v;
      VekMathAxis ax; VekMathPlane pl; VekMathTransformation t; VekRep* rep = nullptr; Vek3DBagRep* bg = nullptr;
      VekBaseUnknown* o = nullptr; VekBaseUnknown* o2 = nullptr; VekQoDictionary* dd = nullptr;
      d->GetParam(name, b); d->GetParam(name, i); d->GetParam(name, f); d->GetParam(name, x);
      d->GetParam(name, s); d->GetParam(name, pt); d->GetParam(name, v); d->GetParam(name, ax);
      d->GetParam(name, pl); d->GetParam(name, t); d->GetParam(name, rep); d->GetParam(name, bg);
      d->GetParam(name, o); d->GetParam(name, &o2); d->GetParam(name, dd);
      break;
    }
    case 14: {
      int count = 0;
      const int capacity = static_cast<int>(p.Byte() % 8) - 1;
      std::vector<int> out(8, 0);
      d->GetParam(name, p.Byte() & 1 ? out.data() : nullptr, capacity, count);
      if (count < 0) std::abort();
      // The unbounded form, sized from the count just read.
      if (count > 0) {
        std::vector<int> all(static_cast<std::size_t>(count));
        d->GetParam(name, all.data());
      }
      break;
    }
    case 15: d->RemoveParamValue(name); break;
    case 16: d->RemoveAllParamsValue(); break;
    case 17: *d = *d; break;
    case 18: {
      const int other = di + p.Byte() % (kDictionaries - di);
      *d = *dictionaries[other];
      break;
    }
    case 19: {
      // From a dictionary this one holds (a weak reference may point back).
      VekQoDictionary* held = nullptr;
      if (SUCCEEDED(d->GetParam(name, held)))
        for (int other = di + 1; other < kDictionaries; ++other)
          if (held == dictionaries[other]) *d = *held;
      break;
    }
    case 20: listeners[p.Byte() % kListeners]->Listen(d->Param(name)); break;
    case 21: d->RemoveValueChangedHandler(name, listeners[p.Byte() % kListeners]); break;
    case 22: d->Contains(name); d->ParamList(); break;
    case 23: {
      // An object given up while values may still refer to it.
      const int i = p.Byte() % kObjects;
      if (objects[i]) {
        objects[i]->Release();
        objects[i] = nullptr;
      }
      break;
    }
  }
  --depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VekApplication* app = [] {
    auto* a = new VekApplication("VekQoFuzzDictionary");
    VekQoParamEventDispatcher::ValueChangedEvent();  // made once for the process
    return a;
  }();
  const long live = VekBaseUnknown::LiveObjectCount();
  {
    Program program(data, size);
    World w;
    w.program = &program;
    for (auto*& d : w.dictionaries) d = new Dictionary();
    for (auto*& o : w.objects) o = new VekBaseUnknown();
    w.bag = new Vek3DBagRep();
    for (auto*& l : w.listeners) l = new Listener(w);
    for (int steps = 0; program.More() && steps < 4096; ++steps) w.Step();
    for (auto* d : w.dictionaries) d->Release();
    for (auto* o : w.objects)
      if (o) o->Release();
    w.bag->Release();
    for (auto* l : w.listeners) l->Release();
  }
  app->RunIdle();
  if (VekBaseUnknown::LiveObjectCount() != live) {
    std::fprintf(stderr, "dictionary fuzz: %ld objects left alive\n", VekBaseUnknown::LiveObjectCount() - live);
    std::abort();
  }
  return 0;
}
