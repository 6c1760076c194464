/*
 * Passes notifications up the command tree and keeps its links. SendNotification climbs from the
 * destination through the fathers until AnalyseNotification reports that a callback handled it.
 * Father and child hold plain pointers to each other, so SetFather and the destructor change both
 * sides together. The application also holds plain pointers to commands, which the destructor has
 * it drop.
 */
#include "VekCommand.h"

#include <algorithm>
#include <cstring>

#include "VekApplication.h"

VekImplementClass(VekNotification, VekBaseUnknown)
VekImplementClass(VekCommand, VekEventSubscriber)

namespace {
// Shared by all commands and started at 1, so an identifier handed out as a pointer differs from
// the null that means failure.
long g_nextCallbackId = 1;
}

VekCommand::VekCommand(VekCommand* father, const VekString& name) : _name(name) { SetFather(father); }

VekCommand::~VekCommand() {
  // Clears each link directly: SetFather(nullptr) on a child would shrink this list while the loop
  // walks it.
  for (int i = 1; i <= _children.Size(); ++i)
    if (VekCommand* c = _children[i]) c->_father = nullptr;
  _children.RemoveAll();
  if (_father) _father->_children.RemoveValue(this);
  _father = nullptr;
  // Time-outs, subscriptions and queued destructions would otherwise still point at the dead
  // command.
  VekApplication::ForgetCommand(this);
}

void VekCommand::SetFather(VekCommand* father) {
  // Setting the same father again keeps the command's place among the children; a command that was
  // its own father would make SendNotification climb forever.
  if (father == _father || father == this) return;
  if (_father) _father->_children.RemoveValue(this);
  _father = father;
  if (_father) _father->_children.Append(this);
}

void VekCommand::SendNotification(VekCommand* destination, VekNotification* notification) {
  if (!destination || !notification) return;
  for (VekCommand* c = destination; c;) {
    // The sender stays the original one at every level, so a callback on a distant ancestor can
    // still select by it.
    if (c->AnalyseNotification(this, notification) == VekNotifDontTransmitToFather) return;
    c = c->_father;
  }
}

VekNotifPropagation VekCommand::AnalyseNotification(VekCommand* sender, VekNotification* notification) {
  if (_callbacks.empty()) return VekNotifTransmitToFather;
  // A snapshot, so that callbacks may add or remove callbacks.
  std::vector<Callback> snapshot = _callbacks;
  bool handled = false;
  for (const Callback& cb : snapshot) {
    if (cb.sender && cb.sender != sender) continue;
    if (cb.notification ? cb.notification != notification
                        : !notification->IsAKindOf(cb.notificationClass.c_str()))
      continue;
    // Ids only grow and removal keeps the order: the list stays sorted by id.
    auto at = std::lower_bound(_callbacks.begin(), _callbacks.end(), cb.id,
                               [](const Callback& c, long id) { return c.id < id; });
    // Skips a callback that an earlier one removed: with ids 3, 5, 8 and 5 removed, the search for
    // 5 lands on 8. One added meanwhile is not in the snapshot and waits for the next
    // notification.
    if (at == _callbacks.end() || at->id != cb.id) continue;
    handled = true;
    (this->*cb.method)(sender, notification, cb.data);
  }
  return handled ? VekNotifDontTransmitToFather : VekNotifTransmitToFather;
}

void* VekCommand::AddAnalyseNotificationCB(VekCommand* sender, VekNotification* notification,
                                           VekCommandMethod method, VekCommandClientData data) {
  if (!notification || !method) return nullptr;
  long id = g_nextCallbackId++;
  _callbacks.push_back({id, sender, notification, "", method, data});
  return reinterpret_cast<void*>(id);
}

void* VekCommand::AddAnalyseNotificationCB(VekCommand* sender, const char* notificationClass,
                                           VekCommandMethod method, VekCommandClientData data) {
  if (!notificationClass || !method) return nullptr;
  long id = g_nextCallbackId++;
  _callbacks.push_back({id, sender, nullptr, notificationClass, method, data});
  return reinterpret_cast<void*>(id);
}

void VekCommand::RemoveAnalyseNotificationCB(VekCommand* sender, VekNotification* notification) {
  // The sender is compared exactly: null removes the callbacks registered for any sender, not
  // those of every sender.
  std::erase_if(_callbacks, [&](const Callback& c) { return c.sender == sender && c.notification == notification; });
}

void VekCommand::RemoveAnalyseNotificationCB(VekCommand* sender, const char* notificationClass) {
  if (!notificationClass) return;
  std::erase_if(_callbacks, [&](const Callback& c) {
    return c.sender == sender && !c.notification && c.notificationClass == notificationClass;
  });
}

void VekCommand::RemoveAnalyseNotificationCB(void* callbackId) {
  long id = reinterpret_cast<long>(callbackId);
  std::erase_if(_callbacks, [&](const Callback& c) { return c.id == id; });
}

HRESULT VekCommand::Activate(VekCommand*, VekNotification*) {
  if (_activated) return S_FALSE;
  _activated = 1;
  return S_OK;
}

HRESULT VekCommand::Desactivate(VekCommand*, VekNotification*) {
  if (!_activated) return S_FALSE;
  _activated = 0;
  return S_OK;
}

HRESULT VekCommand::RequestStatusChange(int status, VekNotification*) {
  _requestedStatus = status;
  return S_OK;
}

HRESULT VekCommand::Cancel(VekCommand* from, VekNotification* notification) {
  // The qualified call bypasses overrides of Desactivate, so a subclass that extends it must
  // override Cancel too.
  return VekCommand::Desactivate(from, notification);
}

void VekCommand::Reset() {}

void VekCommand::RequestDelayedDestruction() { VekApplication::QueueDelayedDestruction(this); }
