#pragma once
// Contract checks: a failed check is reported to standard error as
// "ExpressionCheck:<expression> (<file>:<line>)" and execution goes on.
// A VekCheckRecorder in scope also records the failures, for tests.
// The fatal assertion prints "AssertionFailed:<expression>" and ends the process.
#include <string>
#include <vector>

void CheckFailure__(const char* expression, const char* file, int line);
// The same with a message: "ExpressionCheck:<expression> (<file>:<line>): <message>".
void CheckFailureMsg__(const char* expression, const char* message, const char* file, int line);
[[noreturn]] void VekAssertionFailed(const char* expression, const char* file, int line);

#define VEK_CHECK(expr)                                          \
  do {                                                           \
    if (!(expr)) CheckFailure__(#expr, __FILE__, __LINE__);      \
  } while (0)
#define VEK_CHECK_FAILED(text) CheckFailure__(text, __FILE__, __LINE__)
#define VEK_CHECK_MSG(expr, message)                                       \
  do {                                                                     \
    if (!(expr)) CheckFailureMsg__(#expr, message, __FILE__, __LINE__);    \
  } while (0)
#define VEK_ASSERT(expr)                                         \
  do {                                                           \
    if (!(expr)) VekAssertionFailed(#expr, __FILE__, __LINE__);  \
  } while (0)

struct VekCheckRecord {
  std::string expression;
  std::string file;
  int line;
  std::string message = "";
};

class VekCheckRecorder {
public:
  VekCheckRecorder();
  ~VekCheckRecorder();
  VekCheckRecorder(const VekCheckRecorder&) = delete;
  VekCheckRecorder& operator=(const VekCheckRecorder&) = delete;
  const std::vector<VekCheckRecord>& Failures() const { return _failures; }
  int Count(const char* expression) const;

private:
  friend void CheckFailure__(const char*, const char*, int);
  friend void CheckFailureMsg__(const char*, const char*, const char*, int);
  std::vector<VekCheckRecord> _failures;
  VekCheckRecorder* _previous;
};
