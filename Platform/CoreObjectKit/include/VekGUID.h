#pragma once
#include <cstdint>
#include <cstring>

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// Deterministic identifier derived from a name (FNV-1a), used for class ids of
// classes that declare none of their own.
GUID VekGUIDFromName(const char* name);

extern const IID IID_VekBaseUnknown;
extern const CLSID CLSID_VekBaseUnknown;
// Kind of an interface-identifier registration.
extern const CLSID CLSID_VekMetaClass;
