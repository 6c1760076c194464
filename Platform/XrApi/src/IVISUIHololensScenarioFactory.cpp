/*
 * Collects the settings for a remote scenario one by one and then builds the scenario from them.
 * The setters store and log each value, CreateScenario hands the collected values to a new
 * scenario, and the spatial-UI manager, if there is one, adds its prepared device handles and
 * context. Factory and scenario hold their own references to the viewer, so either may go first.
 */
#include "IVISUIHololensScenarioFactory.h"

#include "IVISUIManager.h"
#include "VekVizViewer.h"

const IID IID_IVISUIHololensScenario = {0x6a1c0e21, 0x7d3b, 0x4c55, {0x9b, 0x10, 0x48, 0x6f, 0x6c, 0x6f, 0x53, 0x63}};

VekImplementInterface(IVISUIHololensScenario, IVISUIScenario, IID_IVISUIHololensScenario)
VekImplementClass(IVISUIHololensScenarioFactory, VekBaseUnknown)

namespace {
int g_created = 0;
bool g_failNext = false;
}  // namespace

IVISUIHololensScenario::IVISUIHololensScenario(const VekUnicodeString& address, VekVizViewer* viewer,
                                               unsigned char setting1, unsigned char setting2)
    : _address(address), _viewer(viewer), _setting1(setting1), _setting2(setting2) {
  if (_viewer) _viewer->AddRef();
}

IVISUIHololensScenario::~IVISUIHololensScenario() {
  if (_viewer) _viewer->Release();
}

IVISUIHololensScenarioFactory::~IVISUIHololensScenarioFactory() {
  if (_viewer) _viewer->Release();
}

HRESULT IVISUIHololensScenarioFactory::SetViewer(VekVizViewer* viewer) {
  // The new viewer is referenced before the old one is released, so setting the same viewer again
  // can't destroy it in between. Null clears the held viewer, is logged too and answers E_FAIL.
  if (viewer) viewer->AddRef();
  if (_viewer) _viewer->Release();
  _viewer = viewer;
  _log.push_back("viewer");
  return viewer ? S_OK : E_FAIL;
}

HRESULT IVISUIHololensScenarioFactory::SetRemoteAddress(const VekUnicodeString& address) {
  _address = address;
  _log.push_back(std::string("address:") + address.ConvertToChar());
  return S_OK;
}

HRESULT IVISUIHololensScenarioFactory::SetBooleanSetting1(unsigned char on) {
  _setting1 = on ? 1 : 0;
  _log.push_back(std::string("setting1:") + (on ? "1" : "0"));
  return S_OK;
}

HRESULT IVISUIHololensScenarioFactory::SetBooleanSetting2(unsigned char on) {
  _setting2 = on ? 1 : 0;
  _log.push_back(std::string("setting2:") + (on ? "1" : "0"));
  return S_OK;
}

IVISUIHololensScenario* IVISUIHololensScenarioFactory::CreateScenario() {
  IVISUIHololensScenario* scenario = new (std::nothrow) IVISUIHololensScenario(_address, _viewer, _setting1, _setting2);
  // The scenario is equipped but not registered; until RegisterScenario is called for it,
  // activating it won't make it the manager's current scenario.
  if (scenario)
    if (IVISUIManager* manager = IVISUIManager::GetManager()) manager->EquipNewScenario(scenario);
  return scenario;
}

int IVISUIHololensScenarioFactory::CreatedCount() { return g_created; }

void IVISUIHololensScenarioFactory::FailNextCreation() { g_failNext = true; }

IVISUIHololensScenarioFactory* IVISUIHololensScenarioFactory_Create() {
  // The requested failure is used up here and isn't counted; the counter tells how many factories
  // were asked for, not scenarios.
  if (g_failNext) {
    g_failNext = false;
    return nullptr;
  }
  ++g_created;
  return new (std::nothrow) IVISUIHololensScenarioFactory();
}
