#pragma once
// The UI-event side of the toolkit's command bases, written once for all of
// them: the handler support made on the first registration, dispatch to it,
// and the records of handlers registered on behalf of listeners.
//
// `Cmd` is the command class; it befriends this template and holds the fields
// `_handlersSupport` (owned, null until the first AddHandler) and
// `_handlerRecords` (owned records {owner, event, listener, handler}, in order
// of registration). Records are added and removed through the command's
// virtual AddHandler and RemoveHandler, so that derived commands see them.
#include <list>
#include <new>

#include "VekHResult.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekSYPSingleEventPathBuilder.h"

template <class Cmd>
struct VekQoUIEventHandlers {
  typedef typename Cmd::VekSYPEventData Record;

  // The command's class-wide event factory, made on first call; null only when that failed.
  static VekSYPEventFactory* EventFactory(VekSYPEventFactory*& factory) {
    if (!factory) factory = new (std::nothrow) VekSYPEventFactory();
    return factory;
  }

  static int AddHandler(Cmd& cmd, VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
    if (!cmd._handlersSupport) {
      cmd._handlersSupport = new (std::nothrow) VekSYPEventHandlersSupport();
      if (!cmd._handlersSupport) return 0;
    }
    return cmd._handlersSupport->AddHandler(event, handler, flag);
  }

  static int RemoveHandler(Cmd& cmd, VekSYPEvent* event, VekSYPEventHandler* handler) {
    if (!cmd._handlersSupport) return 0;
    return cmd._handlersSupport->RemoveHandler(event, handler);
  }

  static int Dispatch(Cmd& cmd, VekSYPEventArgs* args) {
    if (!args) return 0;
    if (!cmd._handlersSupport) return 1;
    // A handler may drop the last reference to the command: it, and its
    // handler support, live until the dispatch is over.
    cmd.AddRef();
    int result = VekSYPSingleEventPathBuilder(cmd._handlersSupport).Dispatch(&cmd, args);
    cmd.Release();
    return result;
  }

  static HRESULT AddSypEventHandler(Cmd& cmd, VekSYPEvent* event, VekBaseUnknown* listener,
                                    VekSYPEventHandler* handler) {
    if (!event || !listener || !handler) return E_FAIL;
    Record* record = new (std::nothrow) Record{&cmd, event, listener, handler};
    if (!record) return E_FAIL;
    if (cmd.AddHandler(event, handler, 0) == 0) {
      delete record;
      return E_FAIL;
    }
    cmd._handlerRecords.push_back(record);
    return S_OK;
  }

  static HRESULT RemoveEventHandler(Cmd& cmd, VekSYPEvent* event, void* listener) {
    auto& records = cmd._handlerRecords;
    for (auto it = records.begin(); it != records.end(); ++it) {
      Record* r = *it;
      if (r->event != event || r->listener != listener) continue;
      records.erase(it);
      DeleteHandlerData(cmd, r);
      return S_OK;
    }
    return E_FAIL;
  }

  static HRESULT RemoveAllEventHandlersForListener(Cmd& cmd, void* listener) {
    if (!listener) return E_FAIL;
    auto& records = cmd._handlerRecords;
    for (auto it = records.begin(); it != records.end();) {
      Record* r = *it;
      if (r->listener != listener) {
        ++it;
        continue;
      }
      it = records.erase(it);
      DeleteHandlerData(cmd, r);
    }
    return S_OK;
  }

  static void RemoveAllHandlers(Cmd& cmd) {
    std::list<Record*> records;
    records.swap(cmd._handlerRecords);
    for (Record* r : records) DeleteHandlerData(cmd, r);
  }

  // The command's destructor: every recorded handler removed, then the support deleted.
  static void Destroy(Cmd& cmd) {
    RemoveAllHandlers(cmd);
    delete cmd._handlersSupport;
    cmd._handlersSupport = nullptr;
  }

  static HRESULT DeleteHandlerData(Cmd& cmd, Record*& record) {
    if (!record) return E_FAIL;
    HRESULT hr = S_OK;
    if (record->event && record->handler) hr = cmd.RemoveHandler(record->event, record->handler) ? S_OK : E_FAIL;
    delete record;
    record = nullptr;
    return hr;
  }
};
