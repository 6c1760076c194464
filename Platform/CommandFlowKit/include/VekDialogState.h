#pragma once
// A state of a state command's dialog graph. It holds its agents (a reference
// each) and its outgoing transitions in the order they were added. While the
// state is the command's current one its agents are active: an agent added
// then is activated at once.
#include <vector>
#include "VekBaseUnknown.h"
#include "VekString.h"

class VekDialogAgent;
class VekDialogTransition;
class VekStateCommand;

class VekDialogState : public VekBaseUnknown {
  VekDeclareClass;
  VekDialogState(VekStateCommand* command, const VekString& name);
  ~VekDialogState() override;

  const VekString& GetName() const { return _name; }
  VekStateCommand* GetCommand() const { return _command; }

  // Attaches the agent (once) and makes the state's command its father.
  // S_OK, S_FALSE when attached already, E_FAIL for null.
  virtual HRESULT AddDialogAgent(VekDialogAgent* agent);
  int GetAgentCount() const { return static_cast<int>(_agents.size()); }
  VekDialogAgent* GetAgent(int index) const;  // from 1; null outside

  // Platform side of the state command.
  const std::vector<VekDialogTransition*>& Outgoing() const { return _outgoing; }
  void AddOutgoing(VekDialogTransition* transition) { _outgoing.push_back(transition); }
  void ActivateAgents();
  void DesactivateAgents();

private:
  VekStateCommand* _command;
  VekString _name;
  std::vector<VekDialogAgent*> _agents;
  std::vector<VekDialogTransition*> _outgoing;
};
