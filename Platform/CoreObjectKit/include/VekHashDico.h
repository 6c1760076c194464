#pragma once
// A hash table from text keys to untyped pointers, with a fixed number of
// buckets given at construction. It owns neither keys' targets nor values:
// whoever stores a pointer decides what it means and frees what it holds.
// Keys are unique: Insert refuses a key already present.
#include <vector>

#include "VekUnicodeString.h"

class VekHashDico {
public:
  explicit VekHashDico(int buckets);
  VekHashDico(const VekHashDico&) = delete;
  VekHashDico& operator=(const VekHashDico&) = delete;

  // 1 when stored; 0 for a null value or a key already present.
  int Insert(const VekUnicodeString& key, void* value);
  // The value stored under the key; null when absent.
  void* Locate(const VekUnicodeString& key) const;
  // 1 when the key was there (its value is forgotten, not freed), else 0.
  int Remove(const VekUnicodeString& key);
  void RemoveAll();
  int Size() const { return _size; }

  // Walks the entries bucket by bucket (each bucket in insertion order): start
  // with position 0; every call answers the next value and moves the position,
  // null past the last one. The table must not change during a walk.
  void* Next(int& position) const;

private:
  struct Entry {
    VekUnicodeString key;
    void* value;
  };
  std::vector<Entry>& BucketOf(const VekUnicodeString& key);
  const std::vector<Entry>& BucketOf(const VekUnicodeString& key) const;
  std::vector<std::vector<Entry>> _buckets;
  int _size = 0;
};
