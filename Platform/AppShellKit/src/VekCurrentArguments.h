#pragma once
// Makes header arguments current for the time of a command's creation
// (creations may nest: the innermost arguments are current). Kit-private.
class VekAfrCommandHeaderArgs;

class VekCurrentArguments {
public:
  explicit VekCurrentArguments(VekAfrCommandHeaderArgs* args);
  ~VekCurrentArguments();
  VekCurrentArguments(const VekCurrentArguments&) = delete;
  VekCurrentArguments& operator=(const VekCurrentArguments&) = delete;
};
