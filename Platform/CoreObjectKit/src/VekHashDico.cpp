/*
 * A string-keyed table of untyped pointers, held as a vector of buckets whose entries stay in
 * insertion order. Lookup, insertion and removal hash the key to one bucket and scan it; the
 * number of buckets is set at construction, so a crowded table gets slower instead of rehashing.
 */
#include "VekHashDico.h"

#include <cstdint>

namespace {
// FNV-1a over the key's UTF-8 bytes: the same buckets on every run.
std::uint32_t HashOf(const VekUnicodeString& key) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : key.Std()) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

VekHashDico::VekHashDico(int buckets) : _buckets(static_cast<size_t>(buckets > 0 ? buckets : 1)) {}

std::vector<VekHashDico::Entry>& VekHashDico::BucketOf(const VekUnicodeString& key) {
  return _buckets[HashOf(key) % _buckets.size()];
}

const std::vector<VekHashDico::Entry>& VekHashDico::BucketOf(const VekUnicodeString& key) const {
  return _buckets[HashOf(key) % _buckets.size()];
}

int VekHashDico::Insert(const VekUnicodeString& key, void* value) {
  // Null values are refused because Locate answers null for a missing key.
  if (!value || Locate(key)) return 0;
  BucketOf(key).push_back({key, value});
  ++_size;
  return 1;
}

void* VekHashDico::Locate(const VekUnicodeString& key) const {
  for (const Entry& e : BucketOf(key))
    if (e.key == key) return e.value;
  return nullptr;
}

int VekHashDico::Remove(const VekUnicodeString& key) {
  std::vector<Entry>& bucket = BucketOf(key);
  for (auto it = bucket.begin(); it != bucket.end(); ++it) {
    if (it->key == key) {
      bucket.erase(it);
      --_size;
      return 1;
    }
  }
  return 0;
}

void VekHashDico::RemoveAll() {
  for (std::vector<Entry>& bucket : _buckets) bucket.clear();
  _size = 0;
}

// Walks again from the first bucket on each call: with bucket sizes 2, 0, 3 and position 3, skip
// drops to 1 and the third bucket's second entry is answered. Start at 0; changing the table
// between calls can repeat or miss values.
void* VekHashDico::Next(int& position) const {
  // The position counts the entries already walked.
  int skip = position;
  for (const std::vector<Entry>& bucket : _buckets) {
    if (skip < static_cast<int>(bucket.size())) {
      ++position;
      return bucket[static_cast<size_t>(skip)].value;
    }
    skip -= static_cast<int>(bucket.size());
  }
  return nullptr;
}
