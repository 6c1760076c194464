/*
 * Reads and sets environment variables of the process.
 */
#include "VekEnv.h"

#include <cstdlib>
#include <cstring>
#include <string>

const char* VekGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

HRESULT VekGetEnvValue(const char* name, char** value) {
  if (!value) return E_FAIL;
  *value = nullptr;
  const char* v = VekGetEnv(name);
  if (!v) return E_FAIL;
  *value = strdup(v);
  return *value ? S_OK : E_FAIL;
}

int VekPutEnv(const char* assignment) {
  if (!assignment) return -1;
  // Splits at the first "=": "A=b=c" sets A to "b=c". An empty name is refused.
  const char* eq = std::strchr(assignment, '=');
  if (!eq || eq == assignment) return -1;
  std::string name(assignment, eq);
  return setenv(name.c_str(), eq + 1, 1);
}
