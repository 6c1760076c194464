#pragma once
// Commands listed under the 8-bit form of their names (ConvertToChar), in
// byte-wise order: the registries that hold one reference on each (the
// recognizer pool, an action's bindings, the action map) share these. They
// take and give up no reference: the holder does.
#include <map>
#include <string>

#include "VekUnicodeString.h"

namespace VekQoNamedCommands {

template <class T>
using List = std::map<std::string, T*>;

template <class T>
T* Find(const List<T>& list, const VekUnicodeString& name) {
  auto it = list.find(name.ConvertToChar());
  return it == list.end() ? nullptr : it->second;
}

// false for null or a name already listed (also under another command).
template <class T>
bool Insert(List<T>& list, T* command) {
  return command && list.emplace(command->GetName().Std(), command).second;
}

// The command listed under that name, taken out of the list; null when none.
template <class T>
T* RemoveNamed(List<T>& list, const VekUnicodeString& name) {
  auto it = list.find(name.ConvertToChar());
  if (it == list.end()) return nullptr;
  T* listed = it->second;
  list.erase(it);
  return listed;
}

// Takes the command out only when it is the one listed under its name:
// another command of that name is not the caller's to remove.
template <class T>
bool RemoveListed(List<T>& list, T* command) {
  if (!command) return false;
  auto it = list.find(command->GetName().Std());
  if (it == list.end() || it->second != command) return false;
  list.erase(it);
  return true;
}

// Every entry, taken out first so that releasing them cannot reach a list being changed.
template <class T>
List<T> TakeAll(List<T>& list) {
  List<T> all;
  all.swap(list);
  return all;
}

// The other list's entries, each with a reference of its own.
template <class T>
void CopyWithReferences(List<T>& list, const List<T>& other) {
  list = other;
  for (auto& [name, command] : list)
    if (command) command->AddRef();
}

}  // namespace VekQoNamedCommands
