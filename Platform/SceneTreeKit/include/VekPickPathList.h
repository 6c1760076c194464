#pragma once
// The paths of one pick, positions counted from 1, each path held with one
// reference (copies share the paths). The maximum pick limit (10 unless set) is
// the number of paths a pick may put in the list.
#include <vector>

#include "VekPickPath.h"

class VekPickPathList {
public:
  VekPickPathList() = default;
  VekPickPathList(const VekPickPathList& other);
  VekPickPathList& operator=(const VekPickPathList& other);
  ~VekPickPathList();

  int GetSize() const { return static_cast<int>(_paths.size()); }
  // Null out of range.
  VekPickPath* GetPath(int position) const;
  void AddPath(VekPickPath* path);
  // Removes the first occurrence; 1 when removed, 0 when absent.
  int RemovePath(VekPickPath* path);
  // Empties the list.
  void Reset();
  int GetMaxPickLimit() const { return _maxPickLimit; }
  void SetMaxPickLimit(int limit) { _maxPickLimit = limit; }

private:
  std::vector<VekPickPath*> _paths;
  int _maxPickLimit = 10;
};
