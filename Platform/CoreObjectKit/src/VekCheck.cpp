/*
 * Reports failed checks on stderr and, while a recorder exists, stores them in it too. Execution
 * continues after a failed check, whereas a failed assertion ends the process.
 */
#include "VekCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
VekCheckRecorder* g_recorder = nullptr;
}

// Recorders form a stack through _previous, and only the newest receives failures. They must be
// destroyed in reverse order of creation, or g_recorder is set back to the wrong one.
VekCheckRecorder::VekCheckRecorder() : _previous(g_recorder) { g_recorder = this; }
VekCheckRecorder::~VekCheckRecorder() { g_recorder = _previous; }

int VekCheckRecorder::Count(const char* expression) const {
  int n = 0;
  for (auto& f : _failures)
    if (expression && f.expression == expression) ++n;
  return n;
}

void CheckFailure__(const char* expression, const char* file, int line) {
  const char* expr = expression ? expression : "";
  const char* f = file ? file : "";
  std::fprintf(stderr, "ExpressionCheck:%s (%s:%d)\n", expr, f, line);
  if (g_recorder) g_recorder->_failures.push_back({expr, f, line});
}

void CheckFailureMsg__(const char* expression, const char* message, const char* file, int line) {
  const char* expr = expression ? expression : "";
  const char* msg = message ? message : "";
  const char* f = file ? file : "";
  std::fprintf(stderr, "ExpressionCheck:%s (%s:%d): %s\n", expr, f, line, msg);
  if (g_recorder) g_recorder->_failures.push_back({expr, f, line, msg});
}

void VekAssertionFailed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "AssertionFailed:%s (%s:%d)\n", expression ? expression : "", file ? file : "", line);
  // Flushed explicitly because abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}
