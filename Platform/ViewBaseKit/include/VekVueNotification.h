#pragma once
// A notification that wraps another one (its data notification, held with one
// reference; null when none).
#include "VekNotification.h"

class VekVueNotification : public VekNotification {
  VekDeclareClass;
  explicit VekVueNotification(VekNotification* data);
  ~VekVueNotification() override;
  VekVueNotification(const VekVueNotification&) = delete;
  VekVueNotification& operator=(const VekVueNotification&) = delete;
  VekNotification* GetDataNotification() const { return _data; }

private:
  VekNotification* _data;
};
