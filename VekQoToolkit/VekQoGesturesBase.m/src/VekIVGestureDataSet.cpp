/*
 * Keeps the samples of a gesture in order, optionally limited to the first one plus a number of
 * the latest. Added samples go to the end of the list, after which the trim removes what exceeds
 * the limit. Removed samples are kept as spares where possible, so that a steady stream of updates
 * need not allocate each time.
 */
#include "VekIVGestureDataSet.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVGestureDataSet, 1, VekBaseUnknown, "VekNull")

VekIVGestureDataSet::VekIVGestureDataSet() = default;

VekIVGestureDataSet::VekIVGestureDataSet(const VekIVGestureDataSet& other) : VekBaseUnknown() {
  _maxNbOfLastInData = -1;
  CopySamplesAndMaximum(other);
}

VekIVGestureDataSet& VekIVGestureDataSet::operator=(const VekIVGestureDataSet& other) {
  if (this == &other) return *this;
  RemoveAll();
  CopySamplesAndMaximum(other);
  return *this;
}

VekIVGestureDataSet::~VekIVGestureDataSet() {
  RemoveAll();
  for (int i = 0; i < _spareCount; ++i) _spares[i]->Release();
}

// A spare still carries its old position and time, so callers must overwrite both. Null means the
// allocation failed.
VekIVGestureData* VekIVGestureDataSet::NewSample() {
  if (_spareCount > 0) return _spares[--_spareCount];
  return new (std::nothrow) VekIVGestureData();
}

void VekIVGestureDataSet::Retire(VekIVGestureData* sample) {
  if (!sample) return;
  // A count of 1 means the set alone holds the sample. One that somebody else still holds must not
  // be reused, since its values would change under them.
  if (sample->GetRefCount() == 1 && _spareCount < kMaxSpares)
    _spares[_spareCount++] = sample;
  else
    sample->Release();
}

// Copies are appended untrimmed; the source's maximum, when it is a valid one,
// is taken (and applied) once all samples are in.
void VekIVGestureDataSet::CopySamplesAndMaximum(const VekIVGestureDataSet& other) {
  for (int i = 1; i <= other._samples.Size(); ++i)
    if (const VekIVGestureData* d = other._samples[i]) AppendCopy(*d);
  if (other._maxNbOfLastInData >= 2) {
    _maxNbOfLastInData = other._maxNbOfLastInData;
    CleanUnnecessaryData();
  } else if (other._maxNbOfLastInData == -1) {
    _maxNbOfLastInData = -1;
  }
}

HRESULT VekIVGestureDataSet::AppendCopy(const VekIVGestureData& data) {
  VekIVGestureData* copy = NewSample();
  if (!copy) return E_FAIL;
  *copy = data;
  _samples.Append(copy);
  return S_OK;
}

HRESULT VekIVGestureDataSet::Add(const VekMathTransformation& position, const long long& time) {
  VekIVGestureData* sample = NewSample();
  if (!sample) return E_FAIL;
  sample->SetPosition(position);
  sample->SetTime(time);
  _samples.Append(sample);
  return CleanUnnecessaryData();
}

HRESULT VekIVGestureDataSet::Add(const VekIVGestureData& data) {
  if (FAILED(AppendCopy(data))) return E_FAIL;
  return CleanUnnecessaryData();
}

HRESULT VekIVGestureDataSet::SetMaxNbOfLastInData(const int& maximum) {
  if (maximum == -1) {
    _maxNbOfLastInData = -1;
    return S_OK;
  }
  // A refused maximum leaves the limit and the samples as they were; -1 means no limit.
  if (maximum < 2) return E_FAIL;
  _maxNbOfLastInData = maximum;
  return CleanUnnecessaryData();
}

HRESULT VekIVGestureDataSet::RemoveAll() {
  for (int i = 1; i <= _samples.Size(); ++i) Retire(_samples[i]);
  _samples.RemoveAll();
  return _samples.Size() == 0 ? S_OK : E_FAIL;
}

HRESULT VekIVGestureDataSet::CleanUnnecessaryData() {
  // The maximum does not count the first sample: with 2, samples 1 2 3 4 become 1 3 4.
  const int m = _maxNbOfLastInData;
  if (m < 0) return S_OK;
  // Position 1 is the began sample and stays; the oldest of the others goes.
  while (_samples.Size() > m + 1) {
    VekIVGestureData* d = _samples[2];
    _samples.RemovePosition(2);
    Retire(d);
  }
  return S_OK;
}
