/*
 * Turns a command name into a running scenario behaviour: the manager class is instantiated by
 * name, asked whether it knows the command, and the behaviour it creates is added to the scenario
 * and activated.
 */
#include "IVIApplicativeCommandManager.h"
#include "IVISUIScenario.h"
#include "VekFillDictionary.h"

const IID IID_IVIApplicativeCommandManager = {
    0x5A1B0010, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x10}};

VekImplementInterface(IVIApplicativeCommandManager, VekBaseUnknown, IID_IVIApplicativeCommandManager)

HRESULT IVISUIScenario::AddApplicativeCommand(const char* managerClassName, const VekUnicodeString& commandName) {
  // E_FAIL covers a null class name, a class that can't be instantiated, an unknown command and a
  // behaviour the scenario refuses, such as one it already has.
  if (!managerClassName) return E_FAIL;
  void* out = nullptr;
  if (FAILED(VekInstantiateComponent(managerClassName, IID_IVIApplicativeCommandManager, &out)) || !out)
    return E_FAIL;
  // The manager is only asked; the scenario keeps the behaviour, not the manager.
  IVIApplicativeCommandManager* manager =
      static_cast<IVIApplicativeCommandManager*>(static_cast<VekBaseUnknown*>(out));
  IVISUIBehaviour_var behaviour;
  if (manager->IsCommandManaged(commandName)) behaviour = manager->CreateCommand(commandName, this);
  manager->Release();
  if (!behaviour || FAILED(AddBehaviour(behaviour))) return E_FAIL;
  behaviour->Activate();
  return S_OK;
}
