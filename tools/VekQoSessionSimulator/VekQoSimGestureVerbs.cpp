// The gesture verbs: recognizers made by name, fathered by the host command
// that traces the notifications they send it.
#include <cstdio>
#include <vector>

#include "VekCommand.h"
#include "VekIVAnalogDragGestureRecognizer.h"
#include "VekIVAnalogMoveOverGestureRecognizer.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVSpatialCutGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekIVSpatialPanGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVSpatialRotateGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoSimGestureFather.h"
#include "VekQoSimGestures.h"

// A `gesture` line becomes a recognizer here: the verb passes its words to `Make`, which finds the
// kind's maker in this table, lets it check the words and build the recognizer with the father
// command, then files it by name and hands it to the router. Notifications come back through
// `Received`, which turns the sender into its script name and adds the values its class offers.
// `_naming` and `_early` bridge the time when a recognizer can already notify but has no name on
// file. The table is a function-local static because static registrations fill it, and their order
// across source files is not fixed.
std::map<std::string, VekQoSimGestureKind>& VekQoSimGestureKinds() {
  static std::map<std::string, VekQoSimGestureKind> kinds;
  return kinds;
}

namespace {

// "IVGestureRecognizedNotification" -> "Recognized".
std::string StateOf(VekNotification* notification) {
  std::string name = notification->IsA();
  const std::string head = "IVGesture", tail = "Notification";
  // The strict size test keeps the middle from being empty. "IVGestureEndedNotification" has 26
  // characters: less 9 for the head and 12 for the tail, 5 remain, "Ended". Other names are
  // returned whole.
  if (name.rfind(head, 0) == 0 && name.size() > head.size() + tail.size())
    return name.substr(head.size(), name.size() - head.size() - tail.size());
  return name;
}

std::string PadValues(double x, double previousX, double y, double previousY) {
  // The fixed text takes 22 characters, which leaves 73 for the four numbers; `snprintf` cuts a
  // longer result and still ends it with a null.
  char text[96];
  std::snprintf(text, sizeof text, ", x %.3f (was %.3f), y %.3f (was %.3f)", x, previousX, y, previousY);
  return text;
}

std::string DominantOf(IVAnalogGestureType type) {
  return type == IVAnalogGestureTypeXAxis ? "X" : type == IVAnalogGestureTypeYAxis ? "Y" : "none";
}

// What the father of `sender` reads in its callback of that state.
std::string Detail(VekCommand* sender, const std::string& state) {
  // The first class that matches decides the text, and a sender of none of these classes, or a
  // null one, adds nothing. During a base class's constructor `dynamic_cast` does not yet see the
  // derived class, so a notification sent from there is told without values.
  if (auto* pinch = dynamic_cast<VekIVSpatialPinchGestureRecognizer*>(sender)) {
    char scales[64];
    std::snprintf(scales, sizeof scales, ", scale %.3f, iterative scale %.3f", pinch->Scale(), pinch->IterativeScale());
    return scales;
  }
  if (auto* pad = dynamic_cast<VekIVAnalogPadGestureRecognizer*>(sender))
    return PadValues(pad->GetXAxisValue(), pad->GetXAxisPreviousValue(), pad->GetYAxisValue(),
                     pad->GetYAxisPreviousValue()) +
           ", dominant " + DominantOf(pad->AnalogGestureType());
  if (auto* analog = dynamic_cast<VekIVAnalogGestureRecognizer*>(sender))
    return PadValues(analog->GetXAxisValue(), analog->GetPreviousXAxisValue(), analog->GetYAxisValue(),
                     analog->GetPreviousYAxisValue());
  if (auto* multi = dynamic_cast<VekIVMultiDirectionalGestureRecognizer*>(sender)) {
    VekMathVector d = multi->Direction();
    return ", direction " + VekQoSimText::Triple(d.GetX(), d.GetY(), d.GetZ());
  }
  if (auto* cut = dynamic_cast<VekIVSpatialCutGestureRecognizer*>(sender)) {
    // The plane is asked for at the end of the cut; in its other states the trace shows the state
    // alone.
    if (state != "Ended") return "";
    VekMathPlane plane;
    if (cut->ComputePlane(plane) != S_OK) return ", no plane";
    const VekMathPoint o = plane.GetOrigin();
    const VekMathVector n = plane.GetNormal();
    return ", plane through " + VekQoSimText::Triple(o.GetX(), o.GetY(), o.GetZ()) + " normal " +
           VekQoSimText::Triple(n.GetX(), n.GetY(), n.GetZ());
  }
  return "";
}

}  // namespace

VekQoSimGestures::VekQoSimGestures(VekQoSimHost&) : _father(new VekQoSimGestureFather(this)) {}

VekQoSimGestures::~VekQoSimGestures() {
  // The router destroys the recognizers on its next idle pass, and the
  // application the host command, with its families.
  for (auto& [name, recognizer] : _byName) recognizer->Release();
  // Must come before the release: the command can outlive this object and would otherwise call
  // back through a dangling `_owner`.
  _father->Forget();
  _father->Release();
}

bool VekQoSimGestures::Family(const std::string& family, bool off, std::string& error) {
  return _father->Family(family, off, error);
}

void VekQoSimGestures::AfterLine() { _father->ReportRemovals(); }

VekCommand* VekQoSimGestures::Father() const { return _father; }

// Deactivated recognizers are found too, since `Off` leaves them in `_byName`. The pointer is
// borrowed: the map's reference is given back in the destructor.
VekIVGestureRecognizer* VekQoSimGestures::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

std::string VekQoSimGestures::NameOf(const VekCommand* recognizer) const {
  for (const auto& [name, r] : _byName)
    if (r == recognizer) return name;
  return "";
}

bool VekQoSimGestures::Make(const std::string& name, const std::string& kind, const VekQoSimWords& words,
                            std::string& error) {
  VekImmersiveNotificationRouter* router = nullptr;
  // Checked before the maker runs, so that no recognizer is built that could not be registered.
  if (FAILED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) {
    error = "gesture lines after the session has linked (no router yet)";
    return false;
  }
  // A name stays taken after `off`: "gesture a pan", "gesture a off", "gesture a pinch" fails at
  // the third line.
  if (_byName.count(name)) {
    error = "a gesture name not in use, not '" + name + "'";
    return false;
  }
  auto it = VekQoSimGestureKinds().find(kind);
  if (it == VekQoSimGestureKinds().end()) {
    std::string known;
    for (const auto& [k, v] : VekQoSimGestureKinds()) known += (known.empty() ? "" : ", ") + k;
    // Error texts are worded to follow the "expected: " that `Run` puts before them.
    error = "a gesture kind (" + known + "), not '" + kind + "'";
    return false;
  }
  // Set just around the maker call, so that `Received` can attribute what the constructor sends
  // while the pointer is not yet in `_byName`.
  _naming = name;
  VekIVGestureRecognizer* recognizer = it->second.make(_father, words, error);
  _naming.clear();
  std::vector<std::string> early;
  // Emptied before the null check, so that a failed attempt leaves no texts behind for the next
  // gesture.
  early.swap(_early);
  if (!recognizer) {
    // The maker's own reason wins, then a number beyond its bound, then the kind's usage. The test
    // of the usage's first character avoids a trailing blank: "gesture NAME pan", but "gesture
    // NAME drag right|left".
    if (error.empty()) error = VekQoSimRead::OutOfRange();
    if (error.empty()) error = "gesture NAME " + kind + (*it->second.usage ? " " : "") + it->second.usage;
    return false;
  }
  // Filed before the router gets it, so that a notification sent during registration already finds
  // its name. The map takes over the reference from `new`.
  _byName[name] = recognizer;
  VekQoSimTrace("gesture " + name + ": " + kind + " made, registered and active");
  for (const std::string& text : early) VekQoSimTrace(text);
  router->AddGestureRecognizer(recognizer, 1);
  return true;
}

bool VekQoSimGestures::Off(const std::string& name, std::string& error) {
  VekIVGestureRecognizer* recognizer = Find(name);
  if (!recognizer) {
    error = "the name of a gesture made before, not '" + name + "'";
    return false;
  }
  // A result other than `S_OK` leaves no trace line, but the script line still succeeds.
  if (recognizer->Desactivate() == S_OK) VekQoSimTrace("gesture " + name + ": deactivated");
  return true;
}

std::string VekQoSimGestures::Detail(VekCommand* recognizer, VekNotification* notification) {
  // The `::` is needed: inside the class, the plain name would find this static member instead of
  // the free function.
  return ::Detail(recognizer, StateOf(notification));
}

void VekQoSimGestures::Received(VekCommand* sender, VekNotification* notification) {
  std::string name = NameOf(sender);
  // An unnamed sender counts as the one being made while `_naming` is set; at other times it is
  // ignored.
  const bool early = name.empty() && !_naming.empty();
  // The families' recognizers are told by their callbacks.
  if (name.empty() && !early) return;
  const std::string state = StateOf(notification);
  std::string text = "gesture " + (early ? _naming : name) + ": " + state + ::Detail(sender, state);
  // What a recognizer sends while it is being made is told after it is made.
  if (early)
    _early.push_back(text);
  else
    VekQoSimTrace(text);
}

namespace {

// A button recognizer on the button that `press` lines name.
template <class R>
VekIVGestureRecognizer* MakeButton(VekCommand* father, const VekQoSimWords& words, std::string&) {
  unsigned int id = 0;
  // The words are checked before `new`, so a refusal leaves nothing to release.
  if (words.size() != 2 || !VekQoSimRead::Button(words[0], words[1], id)) return nullptr;
  R* recognizer = new R(father);
  recognizer->SetTriggerAtomicID(id);
  return recognizer;
}

template <class R>
VekIVGestureRecognizer* MakeTwoHanded(VekCommand* father, const VekQoSimWords& words, std::string&) {
  // Any extra word gives null with `error` left empty, which makes `Make` answer with the usage.
  return words.empty() ? new R(father) : nullptr;
}

// "right" or "left": the hand's tracker id.
bool ReadHand(const VekQoSimWords& words, unsigned int& hand) {
  // The word is compared first, so that no tracker but the two hands can pass, whatever else
  // `Tracker` reads.
  return !words.empty() && (words[0] == "right" || words[0] == "left") && VekQoSimRead::Tracker(words[0], hand);
}

// A one-hand recognizer on the hand, following the drags of its trigger when `withTrigger`.
template <class R, bool withTrigger>
VekIVGestureRecognizer* MakeOneHand(VekCommand* father, const VekQoSimWords& words, std::string&) {
  unsigned int hand = 0;
  if (words.size() != 1 || !ReadHand(words, hand)) return nullptr;
  R* recognizer = new R(father);
  recognizer->SetHandAtomicID(hand);
  // The trigger is that of the same hand; kinds registered with `false` get no trigger set here.
  if (withTrigger) recognizer->SetTriggerAtomicID(VekImmersiveServices::TriggerButton(hand));
  return recognizer;
}

// Candidate directions after the hand, detected while its trigger is held,
// across the vertical plane that faces the user (normal Z): at least 0.1 along
// one within 45 degrees of it, at 0.5 a second or faster.
VekIVGestureRecognizer* MakeMultiDirectional(VekCommand* father, const VekQoSimWords& words, std::string&) {
  unsigned int hand = 0;
  // One hand word plus whole triples: 4, 7 or 10 words fit, while 5 fails because 4 % 3 is 1. The
  // size test comes first, as `size() - 1` would wrap round on an empty list.
  if (words.size() < 4 || (words.size() - 1) % 3 != 0 || !ReadHand(words, hand)) return nullptr;
  VekListValVekMathVector directions;
  // With 7 words, `i` is 1 and then 4, giving two directions. They are all read before the
  // recognizer is made, so a bad number leaks nothing.
  for (size_t i = 1; i < words.size(); i += 3) {
    double c[3];
    for (int k = 0; k < 3; ++k)
      if (!VekQoSimRead::Double(words[i + k], c[k])) return nullptr;
    directions.Append(VekMathVector(c));
  }
  auto* recognizer = new VekIVMultiDirectionalGestureRecognizer(father);
  recognizer->SetHandAtomicID(hand);
  recognizer->SetTriggerAtomicID(VekImmersiveServices::TriggerButton(hand));
  recognizer->AddDirections(directions);
  recognizer->SetPlane(VekMathVector(0.0, 0.0, 1.0));
  recognizer->SetDetectionRadius(0.1);
  // Close to the cosine of 45 degrees, 0.707.
  recognizer->SetDetectionThreshold(0.7);
  // 0.0005 times 1000 ms gives the 0.5 a second named above.
  recognizer->SetDetectionSpeed(0.0005);  // per ms
  recognizer->SetProjectionMax(1000.0);
  return recognizer;
}

// The pad recognizer on both axes of the hand's pad.
VekIVGestureRecognizer* MakePad(VekCommand* father, const VekQoSimWords& words, std::string&) {
  unsigned int hand = 0;
  if (words.size() != 1 || !ReadHand(words, hand)) return nullptr;
  // Has its own maker because `MakeOneHand` does not set the listened axis.
  auto* recognizer = new VekIVAnalogPadGestureRecognizer(father);
  recognizer->SetHandAtomicID(hand);
  recognizer->SetListenedAxis(0);
  return recognizer;
}

// The table stores just the pointer, so a usage text must live as long as the table, as this
// static array does. It is shown to the user and not parsed: a change in what a maker accepts must
// be repeated here.
const char kButtonWords[] = "right|left trigger|grip|menu|pad|system";
// Constructing these objects fills the table. A kind registered twice keeps the later entry, since
// the constructor assigns by name.
const VekQoSimGestureKindRegistration kClick("click", kButtonWords, &MakeButton<VekIVButtonClickGestureRecognizer>);
const VekQoSimGestureKindRegistration kHold("hold", kButtonWords, &MakeButton<VekIVButtonHoldGestureRecognizer>);
const VekQoSimGestureKindRegistration kPress("press", kButtonWords, &MakeButton<VekIVButtonPressGestureRecognizer>);
const VekQoSimGestureKindRegistration kRelease("release", kButtonWords,
                                               &MakeButton<VekIVButtonReleaseGestureRecognizer>);
const char kHandWords[] = "right|left";
const VekQoSimGestureKindRegistration kDrag("drag", kHandWords,
                                            &MakeOneHand<VekIVSpatialDragGestureRecognizer, true>);
const VekQoSimGestureKindRegistration kMoveOver("moveover", kHandWords,
                                                &MakeOneHand<VekIVSpatialMoveOverGestureRecognizer, false>);
const VekQoSimGestureKindRegistration kMultiDirectional("multidir", "right|left DX DY DZ [DX DY DZ ...]",
                                                        &MakeMultiDirectional);
const VekQoSimGestureKindRegistration kCut("cut", kHandWords, &MakeOneHand<VekIVSpatialCutGestureRecognizer, true>);
const VekQoSimGestureKindRegistration kPad("pad", kHandWords, &MakePad);
const VekQoSimGestureKindRegistration kAnalogDrag("analogdrag", kHandWords,
                                                  &MakeOneHand<VekIVAnalogDragGestureRecognizer, false>);
const VekQoSimGestureKindRegistration kAnalogMoveOver("analogmoveover", kHandWords,
                                                      &MakeOneHand<VekIVAnalogMoveOverGestureRecognizer, false>);
const VekQoSimGestureKindRegistration kPan("pan", "", &MakeTwoHanded<VekIVSpatialPanGestureRecognizer>);
const VekQoSimGestureKindRegistration kPinch("pinch", "", &MakeTwoHanded<VekIVSpatialPinchGestureRecognizer>);
const VekQoSimGestureKindRegistration kRotate("rotate", "", &MakeTwoHanded<VekIVSpatialRotateGestureRecognizer>);

}  // namespace

VEKQO_SIM_VERB(Gesture, "gesture", "gesture NAME KIND [WORDS] | gesture NAME off") {
  // `words[0]` is the verb itself, so a name and a kind or `off` are the minimum; this also guards
  // the reads below.
  if (words.size() < 3) return false;
  auto& gestures = host.Get<VekQoSimGestures>();
  // Tested before the kinds, so a kind registered as "off" could not be reached. With a further
  // word, as in "gesture a off now", `error` stays empty and `Run` shows the verb's usage.
  if (words[2] == "off") return words.size() == 3 && gestures.Off(words[1], error);
  return gestures.Make(words[1], words[2], VekQoSimWords(words.begin() + 3, words.end()), error);
}
