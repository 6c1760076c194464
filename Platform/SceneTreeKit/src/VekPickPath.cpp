/*
 * Keeps picked reps in paths and paths in lists. Each entry holds one reference, taken when it is
 * added and given back on removal or when its holder goes, while the pointers handed out carry
 * none of their own.
 */
#include <algorithm>

#include "VekPickPath.h"
#include "VekPickPathList.h"
#include "VekRep.h"

VekImplementClass(VekPickPath, VekBaseUnknown)

VekPickPath::~VekPickPath() {
  for (VekRep* r : _reps) r->Release();
}

void VekPickPath::AddRep(VekRep* rep) {
  if (!rep) return;
  rep->AddRef();
  _reps.push_back(rep);
}

VekRep* VekPickPath::NextChildRep() {
  // The cursor runs down, so later reps come first: from 2 it yields indexes 2, 1 and 0, then
  // rests at -1 and returns null.
  if (_cursor < 0 || _cursor >= GetRepCount()) return nullptr;
  return _reps[static_cast<std::size_t>(_cursor--)];
}

int VekPickPath::IsElement(const VekRep* rep) const {
  return rep && std::find(_reps.begin(), _reps.end(), rep) != _reps.end() ? 1 : 0;
}

VekPickPathList::VekPickPathList(const VekPickPathList& other)
    : _paths(other._paths), _maxPickLimit(other._maxPickLimit) {
  for (VekPickPath* p : _paths) p->AddRef();
}

VekPickPathList& VekPickPathList::operator=(const VekPickPathList& other) {
  if (this == &other) return *this;
  // Taken before Reset, so a path held by both lists cannot die between the release and the copy.
  for (VekPickPath* p : other._paths) p->AddRef();
  Reset();
  _paths = other._paths;
  _maxPickLimit = other._maxPickLimit;
  return *this;
}

VekPickPathList::~VekPickPathList() { Reset(); }

VekPickPath* VekPickPathList::GetPath(int position) const {
  if (position < 1 || position > GetSize()) return nullptr;
  return _paths[static_cast<std::size_t>(position - 1)];
}

void VekPickPathList::AddPath(VekPickPath* path) {
  if (!path) return;
  path->AddRef();
  _paths.push_back(path);
}

int VekPickPathList::RemovePath(VekPickPath* path) {
  auto it = std::find(_paths.begin(), _paths.end(), path);
  if (!path || it == _paths.end()) return 0;
  _paths.erase(it);
  path->Release();
  return 1;
}

void VekPickPathList::Reset() {
  std::vector<VekPickPath*> paths;
  paths.swap(_paths);
  for (VekPickPath* p : paths) p->Release();
}
