#pragma once
// A platform error, as the geometric modeller raises it: a C++ exception that
// callers catch inside an error context (VekXHContext) by this class.
#include <exception>
#include <string>
#include <utility>

class VekError : public std::exception {
public:
  explicit VekError(std::string message) : _message(std::move(message)) {}
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& GetMessage() const { return _message; }

private:
  std::string _message;
};
