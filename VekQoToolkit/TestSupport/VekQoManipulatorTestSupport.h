/*
 * Lets a test read, as plain text lines, how a manipulator drives its attachments, its delegations
 * and its father command. The doubles hold a bare pointer to one shared log, so lines from
 * different objects interleave in call order. Delegations, and the start and stop calls of
 * behaviours, layouts and components, write their line first and then run the base class, so real
 * behaviour goes on underneath. The manipulator's internal hooks instead answer with values the
 * test sets beforehand. The fixture at the end owns the session, the log and the father, and
 * releases what the test made before any of them goes.
 */
#pragma once
// Test doubles shared by the manipulator tests: a manipulator that logs its
// hooks and delegations, a father command that logs the state notifications
// it receives, and attachments that log when the manipulator starts or stops
// them. All write into one log, in arrival order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GestureTestSupport.h"
#include "VekQoActivationBehavior.h"
#include "VekQoChildsSelectionBehavior.h"
#include "VekQoLinkedRig.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoManipulatorLayout.h"
#include "VekQoManipulatorNotification.h"
#include "VekQoPositionBehavior.h"

// The doubles do not own the log, so it has to outlive each object that was given its address.
struct ManipLog {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  void Clear() { lines.clear(); }
  // The lines that start with the prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    // With start position 0, rfind can match only at index 0, which makes this a prefix test; an
    // empty prefix takes every line.
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // Compares whole lines: after "layout on", "layout on", "layout off", the count for "layout on"
  // is 2 and for "layout" 0.
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }
};

// Logs "father: <class> <name carried>" for every manipulator notification.
class LoggingFather : public VekCommand {
public:
  explicit LoggingFather(ManipLog* log) : VekCommand(nullptr, "Father"), _log(log) {}
  // The kind check guards the static_cast below it. Other notifications are not logged, but they
  // too go to the base class, whose answer decides the propagation.
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    if (n->IsAKindOf("VekQoManipulatorNotification"))
      _log->Add(std::string("father: ") + n->IsA() + " " +
                static_cast<VekQoManipulatorNotification*>(n)->GetName().ConvertToChar());
    return VekCommand::AnalyseNotification(sender, n);
  }

private:
  ManipLog* _log;
};

class LoggingManipulator : public VekQoManipulator {
public:
  LoggingManipulator(const char* name, ManipLog* log) : VekQoManipulator(name, 0), _log(log) {}

  using VekIVBaseCmd::RepDisplayer;
  using VekQoManipulator::DidAdd;
  using VekQoManipulator::FatherRefInWorld;
  using VekQoManipulator::SleepOnAllChids;

  // Shared by the activate, desactivate, sleep and preactivate hooks, so a failure set here makes
  // all four answer it until the test resets it.
  HRESULT hookResult = S_OK;
  // Nonzero makes those four hooks clear the caller's notify flag. The log line is written before
  // that, so it still shows the value that came in.
  unsigned char clearNotify = 0;
  // ShouldSetPositionInternal answers this (ok stays 1).
  HRESULT shouldMove = S_OK;
  HRESULT updateResult = S_OK;
  int updates = 0;
  int areaRecomputes = 0;

  // Only counts; the base class's update is not run, and the answer is whatever the test put in
  // updateResult.
  HRESULT Update() override {
    ++updates;
    return updateResult;
  }
  HRESULT UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea() override {
    ++areaRecomputes;
    return VekQoManipulator::UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
  }
  HRESULT ActivateInternal(int mode, unsigned char& notify) override { return Hook("Activate", mode, notify); }
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override { return Hook("Desactivate", mode, notify); }
  HRESULT SleepInternal(int mode, unsigned char& notify) override {
    // Calling an empty std::function throws, hence the test. Lines logged by the callback come
    // before the SleepInternal line.
    if (onSleep) onSleep();
    return Hook("Sleep", mode, notify);
  }
  // Run by the sleep hook before it logs.
  std::function<void()> onSleep;
  // The ratio is dropped and the logged mode is a fixed 1; the ratio appears only in the
  // PreactivateDelegation line.
  HRESULT PreactivateInternal(double, unsigned char& notify) override { return Hook("Preactivate", 1, notify); }
  HRESULT ShouldSetPositionInternal(const VekMathTransformation&, unsigned char& ok) override {
    ok = 1;
    return shouldMove;
  }
  // BehaviorFixture::Heard picks its lines by the word "Delegation", so the texts of these
  // overrides must keep it. A null child is logged as "null" and still passed on.
  HRESULT SelectDelegation(VekQoManipulator* child) override {
    _log->Add(Tag() + " SelectDelegation " + (child ? child->Name().ConvertToChar() : "null"));
    return VekQoManipulator::SelectDelegation(child);
  }
  HRESULT PreSelectDelegation(VekQoManipulator* child) override {
    _log->Add(Tag() + " PreSelectDelegation " + (child ? child->Name().ConvertToChar() : "null"));
    return VekQoManipulator::PreSelectDelegation(child);
  }
  HRESULT PreactivateDelegation(double ratio) override {
    // std::to_string writes six decimals, so a ratio of 0.5 is logged as "0.500000"; expected
    // lines must match that.
    _log->Add(Tag() + " PreactivateDelegation " + std::to_string(ratio));
    return VekQoManipulator::PreactivateDelegation(ratio);
  }
  HRESULT SleepDelegation() override {
    _log->Add(Tag() + " SleepDelegation");
    return VekQoManipulator::SleepDelegation();
  }
  HRESULT PreSelectionEndedDelegation() override {
    _log->Add(Tag() + " PreSelectionEndedDelegation");
    return VekQoManipulator::PreSelectionEndedDelegation();
  }
  HRESULT ActivateDelegation() override {
    _log->Add(Tag() + " ActivateDelegation");
    return VekQoManipulator::ActivateDelegation();
  }
  HRESULT SetPositionDelegation(const VekMathTransformation& t, VekMathTransformation& out) override {
    _log->Add(Tag() + " SetPositionDelegation");
    return VekQoManipulator::SetPositionDelegation(t, out);
  }

private:
  std::string Tag() const { return Name().ConvertToChar(); }
  // For a manipulator named "A", Hook("Sleep", 1, notify) with notify at 1 logs "A SleepInternal
  // mode 1 notify 1". The flag is promoted to int, so it prints as a digit and not as a character.
  HRESULT Hook(const char* what, int mode, unsigned char& notify) {
    _log->Add(Tag() + " " + what + "Internal mode " + std::to_string(mode) + " notify " + std::to_string(notify));
    if (clearNotify) notify = 0;
    return hookResult;
  }
  ManipLog* _log;
};

// Attachments that log being started and stopped as "<kind> on" / "<kind> off".
class LoggingActivationBehavior : public VekQoActivationBehavior {
public:
  explicit LoggingActivationBehavior(ManipLog* log) : VekQoActivationBehavior("Activation"), _log(log) {}
  // Declaring this name hides any other base overloads of it; the using declarations below keep
  // those callable on the double.
  HRESULT Activate() override {
    _log->Add("activation on");
    return VekQoActivationBehavior::Activate();
  }
  HRESULT Desactivate() override {
    _log->Add("activation off");
    return VekQoActivationBehavior::Desactivate();
  }
  using VekQoActivationBehavior::Activate;
  using VekQoActivationBehavior::Desactivate;

private:
  ManipLog* _log;
};

// Also makes SetPositionInternal publicly callable, so a test can drive it directly.
class LoggingPositionBehavior : public VekQoPositionBehavior {
public:
  explicit LoggingPositionBehavior(ManipLog* log) : VekQoPositionBehavior("Position"), _log(log) {}
  HRESULT Activate() override {
    _log->Add("position on");
    return VekQoPositionBehavior::Activate();
  }
  HRESULT Desactivate() override {
    _log->Add("position off");
    return VekQoPositionBehavior::Desactivate();
  }
  using VekQoPositionBehavior::Activate;
  using VekQoPositionBehavior::Desactivate;
  using VekQoPositionBehavior::SetPositionInternal;

private:
  ManipLog* _log;
};

class LoggingSelectionBehavior : public VekQoChildsSelectionBehavior {
public:
  explicit LoggingSelectionBehavior(ManipLog* log) : VekQoChildsSelectionBehavior("Selection"), _log(log) {}

protected:
  // Unlike the activation and position doubles, this one overrides the internal hooks and answers
  // S_OK without running the base class's versions.
  HRESULT ActivateInternal() override {
    _log->Add("selection on");
    return S_OK;
  }
  HRESULT DesactivateInternal() override {
    _log->Add("selection off");
    return S_OK;
  }

private:
  ManipLog* _log;
};

class LoggingLayout : public VekQoManipulatorLayout {
public:
  explicit LoggingLayout(ManipLog* log) : VekQoManipulatorLayout("Layout"), _log(log) {}
  HRESULT Activate() override {
    _log->Add("layout on");
    return VekQoManipulatorLayout::Activate();
  }
  HRESULT Desactivate() override {
    _log->Add("layout off");
    return VekQoManipulatorLayout::Desactivate();
  }
  using VekQoManipulatorLayout::Activate;
  using VekQoManipulatorLayout::Desactivate;
  // Counted and not logged, so child area events do not disturb the order of lines a test
  // compares.
  int childAreaEvents = 0;

protected:
  HRESULT UpdateInternal() override { return S_OK; }
  void OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) override { ++childAreaEvents; }

private:
  ManipLog* _log;
};

// Its lines carry the component's name, as in "component Ray on", so several components writing to
// one log can be told apart.
class LoggingComponent : public VekQoManipulatorComponent {
public:
  LoggingComponent(const char* name, ManipLog* log) : VekQoManipulatorComponent(name), _log(log) {}
  HRESULT Activate() override {
    _log->Add(std::string("component ") + Name().ConvertToChar() + " on");
    return VekQoManipulatorComponent::Activate();
  }
  HRESULT Deactivate() override {
    _log->Add(std::string("component ") + Name().ConvertToChar() + " off");
    return VekQoManipulatorComponent::Deactivate();
  }
  using VekQoManipulatorComponent::Activate;

private:
  ManipLog* _log;
};

// A linked session (router before any manipulator), one logging father and
// the objects a test makes, released and destroyed at the end.

struct ManipulatorFixture : testing::Test {
  // Declared first, so the session exists before the father is made, and is destroyed last, after
  // the destructor body has released the test's objects.
  VekQoLinkedRig linked;
  ManipLog log;
  LoggingFather* father = new LoggingFather(&log);
  std::vector<VekBaseUnknown*> made;

  ~ManipulatorFixture() override {
    // Releases in reverse order of making, so later objects let go before the earlier ones they
    // may use. The idle pass then runs while the father and the log still exist.
    for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->Release();
    linked.app->RunIdle();
    father->Release();
  }
  // A manipulator whose command father is the logging father (null: none).
  LoggingManipulator* Make(const char* name, bool withFather = true) {
    auto* m = new LoggingManipulator(name, &log);
    if (withFather) m->SetFather(father);
    // The list takes over the reference that came with new; a test that releases the object itself
    // would make the destructor release it once too often.
    made.push_back(m);
    return m;
  }
  template <class T>
  T* Keep(T* object) {
    // No reference is added: the caller hands over its own. Keeping the same object twice would
    // release it twice.
    made.push_back(object);
    return object;
  }
};
