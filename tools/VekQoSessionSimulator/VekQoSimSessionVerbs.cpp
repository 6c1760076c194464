// The session verbs: launchers, the setup panel, the scenario, frames, time and the devices.
#include <cstdio>

#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekMathTransformation.h"
#include "VekQoARHeadsetSetupPanel.h"
#include "VekQoMathServices.h"
#include "VekQoSimVerbs.h"
#include "VekXrSimRig.h"

// Registered as "vr" here and as "ar" by the static registration below, so words[0] decides which
// header is launched.
VEKQO_SIM_VERB(Launcher, "vr", "vr|ar start [DELEGATE] | vr|ar stop") {
  const std::string& which = words[0];
  const bool start = words.size() >= 2 && words[1] == "start";
  const bool stop = words.size() == 2 && words[1] == "stop";
  // "start" takes two or three words and "stop" exactly two: `ar start Foo` passes, while `ar stop
  // Foo` leaves both flags false and is refused.
  if (!(start && words.size() <= 3) && !stop) return false;
  // The setup dialog is modal: the user answers it before any other launcher.
  if (VekQoSimHost::OpenPanel()) {
    // Like the other messages here, this names what the line needed instead. Nothing has been
    // traced or launched yet.
    error = "panel accept ADDRESS | panel cancel, the AR setup panel is open";
    return false;
  }
  // Stays empty for "stop", whose line has no third word.
  std::string delegate = start && words.size() > 2 ? words[2] : "";
  // Traced ahead of the launch, so this line precedes whatever the launch itself traces, and it
  // stands in the trace even when the launch fails.
  VekQoSimTrace(std::string("host: ") + (which == "vr" ? "VR" : "AR") + " header " + (start ? "started" : "stopped") +
                (delegate.empty() ? "" : " with delegate " + delegate));
  if (!host.Launch(which == "vr" ? "VekQoHMDCmd" : "VekQoARHeadsetCmd", start ? 1 : 0, delegate, which == "vr")) {
    error = "a launcher header that can be declared";
    return false;
  }
  // An idle pass within this line, so that the script needs no `idle` line of its own after a
  // launcher.
  host.App()->RunIdle();
  return true;
}
// "ar" takes the same words as "vr".
static const VekQoSimVerbRegistration ArRegistration("ar", "vr|ar start [DELEGATE] | vr|ar stop", &Launcher);

VEKQO_SIM_VERB(Scenario, "scenario", "scenario run|stop") {
  if (words.size() != 2 || (words[1] != "run" && words[1] != "stop")) return false;
  // The viewer is looked up at each run, so the scenario starts on the window that is current
  // then.
  if (words[1] == "run")
    host.Rig()->Scenario()->Activate(host.Layout()->GetCurrentWindow()->GetViewer());
  else
    host.Rig()->Scenario()->Deactivate();
  return true;
}

VEKQO_SIM_VERB(Panel, "panel", "panel accept ADDRESS | panel cancel") {
  // The words are checked before the panel, so a malformed line returns false with no message
  // whether or not a panel is open.
  if (!(words.size() == 3 && words[1] == "accept") && !(words.size() == 2 && words[1] == "cancel")) return false;
  // Asked for afresh on each line and never kept. It is the same test that holds back the
  // launchers.
  VekQoARHeadsetSetupPanel* panel = VekQoSimHost::OpenPanel();
  if (!panel) {
    error = "an open AR setup panel";
    return false;
  }
  if (words[1] == "accept") {
    VekQoSimTrace("host: the user enters " + words[2] + " and accepts");
    // The address must be in the panel before the click that accepts it. Its text is not checked
    // here.
    panel->SetDeviceIP(VekUnicodeString(words[2]));
    panel->ClickAcceptButton();
  } else {
    VekQoSimTrace("host: the user cancels the panel");
    panel->ClickCancelButton();
  }
  host.App()->RunIdle();
  return true;
}

VEKQO_SIM_VERB(Frames, "frames", "frames COUNT HERTZ (COUNT 0 to 10000, HERTZ 1 to 1000)") {
  int count = 0, hertz = 0;
  // The && chain calls the host only once both numbers have been read, and the host's own refusal
  // then fails the line.
  return words.size() == 3 && VekQoSimRead::Int(words[1], count) && VekQoSimRead::Int(words[2], hertz) &&
         host.Frames(count, hertz);
}


VEKQO_SIM_VERB(Pose, "pose", "pose head|right|left|stylus X Y Z [turn x|y|z DEGREES]") {
  unsigned int id = 0;
  VekMathTransformation pose;
  // The placement starts at words[2], after the tracker's name. The rig is untouched unless every
  // word fits.
  if (words.size() < 2 || !VekQoSimRead::Tracker(words[1], id) || !VekQoSimRead::Placement(words, 2, pose))
    return false;
  host.Rig()->SetPose(id, pose);
  // What the device services make of it: the tracker in the world, through the interaction context.
  VekMathTransformation world;
  // Asked after SetPose so that the answer reflects the new pose. A failure here is only traced:
  // the rig already holds the pose, so the line still succeeds.
  if (VekImmersiveServices::TrackerLocationTransfInWord(id, world) != S_OK) {
    VekQoSimTrace("pose: " + words[1] + " in the world not available");
    return true;
  }
  VekMathPoint o = VekQoMathServices::Point(world);
  // The axis shows a turn that the origin can't. A turn about x leaves it unchanged, so only y and
  // z turns show in it.
  VekMathVector u = VekQoMathServices::AxisU(world);
  VekQoSimTrace("pose: " + words[1] + " in the world at " + VekQoSimText::Triple(o.GetX(), o.GetY(), o.GetZ()) +
                ", first axis " + VekQoSimText::Triple(u.GetX(), u.GetY(), u.GetZ()));
  return true;
}

// Serves both verbs, told apart by words[0]. The error parameter is unnamed because words that do
// not fit are the only failure.
static bool PressOrRelease(VekQoSimHost& host, const VekQoSimWords& words, std::string&) {
  unsigned int id = 0;
  if (words.size() != 3 || !VekQoSimRead::Button(words[1], words[2], id)) return false;
  if (words[0] == "press")
    host.Rig()->PressButton(id);
  else
    host.Rig()->ReleaseButton(id);
  return true;
}
static const VekQoSimVerbRegistration PressRegistration(
    "press", VekQoSimRead::ButtonUsage, &PressOrRelease);
static const VekQoSimVerbRegistration ReleaseRegistration("release", VekQoSimRead::ButtonUsage, &PressOrRelease);

VEKQO_SIM_VERB(Pad, "pad", "pad right|left X Y") {
  // Neither needs a starting value, as the checks below return before any use unless both reads
  // succeed.
  double x, y;
  if (words.size() != 4 || (words[1] != "right" && words[1] != "left") || !VekQoSimRead::Double(words[2], x) ||
      !VekQoSimRead::Double(words[3], y))
    return false;
  bool right = words[1] == "right";
  // The axes are set one at a time, X first, so between the two calls the rig holds the new X with
  // the old Y.
  host.Rig()->SetAxis(
      right ? VekImmersiveServices::RightHandXAxisAnalogID() : VekImmersiveServices::LeftHandXAxisAnalogID(), x);
  host.Rig()->SetAxis(
      right ? VekImmersiveServices::RightHandYAxisAnalogID() : VekImmersiveServices::LeftHandYAxisAnalogID(), y);
  return true;
}

VEKQO_SIM_VERB(Wait, "wait", "wait MILLISECONDS (0 to 600000)") {
  int ms = 0;
  // As with `frames`, the host's result decides whether the line succeeds.
  return words.size() == 2 && VekQoSimRead::Int(words[1], ms) && host.Wait(ms);
}

VEKQO_SIM_VERB(Idle, "idle", "idle") {
  if (words.size() != 1) return false;
  host.App()->RunIdle();
  return true;
}
