#pragma once
// What the VR and AR launchers share: reading the arguments of the command
// header that started them, telling whether their untyped argument is a
// scenario header, handing the application's delegate to the session's UI
// controller and stopping the session.
#include "VekAfrCommandHeaderArg.h"
#include "VekHResult.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekImmersiveSessionController;
class VekQoScenarioCmdHeader;

class VekQoLauncherSupport {
public:
  // The current header argument with that id; the last one wins. E_FAIL when
  // there are no current arguments, no iterator, no argument at all or none
  // with that id.
  static HRESULT GetArg(const VekString& id, VekAfrCommandHeaderArg& out);
  // "QoDelegate", empty when absent or not a string.
  static VekUnicodeString DelegateName();
  // "Required_Manual_SUI_Activity", else (only when that is absent)
  // "VekAfrCheckState"; -1 when neither is there or the value is not an int.
  static int Activity();
  // The argument as a scenario header, only when it is the address of a header
  // alive in the frame and of that class; null for anything else.
  static VekQoScenarioCmdHeader* ScenarioHeader(void* argument);
  // Makes the delegate `name` and hands it to the session's UI controller
  // (made when missing). A running session is stopped first: the restart would
  // otherwise discard the UI controller that holds the delegate.
  static void SetDelegate(VekImmersiveSessionController* controller, const VekUnicodeString& name);
  // Stops the session when a session controller exists; never creates one.
  static void StopSession();
};
