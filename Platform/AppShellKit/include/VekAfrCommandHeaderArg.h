#pragma once
// One argument of a command header: an identifier and a boxed value.
// A plain value: copies share the boxed value.
#include "VekBoxedValue.h"
#include "VekString.h"

class VekAfrCommandHeaderArg {
public:
  VekAfrCommandHeaderArg() = default;
  VekAfrCommandHeaderArg(const VekString& id, VekBoxedValue* value) : _id(id), _value(value) {}

  const VekString& GetID() const { return _id; }
  // The boxed value (a counted handle); null for an argument without value.
  VekBoxedValue_var GetValue() const { return _value; }

private:
  VekString _id;
  VekBoxedValue_var _value;
};
