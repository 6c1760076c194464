#pragma once
// The short pose history of a running gesture. It always keeps the first
// sample added since it was last emptied (where the gesture began) and, after
// it, only the most recent samples, up to MaxNbOfLastInData() of them (2 by
// default: began, previous and current); -1 keeps everything. The set owns one
// reference on each sample it holds; a sample it lets go that nobody else
// holds is kept aside (a few of them) for a later Add, so that a gesture
// repeated again and again allocates nothing once warm.
#include "VekHResult.h"
#include "VekIVGestureData.h"
#include "VekListPtr.h"

typedef VekListPtr<VekIVGestureData> VekListPtrVekIVGestureData;

class VekIVGestureDataSet : public VekBaseUnknown {
  VekDeclareClass;

  VekIVGestureDataSet();
  // Same samples (new copies, in order) and same maximum as the source.
  VekIVGestureDataSet(const VekIVGestureDataSet& other);
  VekIVGestureDataSet& operator=(const VekIVGestureDataSet& other);
  ~VekIVGestureDataSet() override;

  // Appends a new sample and trims. E_FAIL, with nothing added, when the
  // sample cannot be allocated.
  HRESULT Add(const VekMathTransformation& position, const long long& time);
  HRESULT Add(const VekIVGestureData& data);

  int Length() const { return _samples.Size(); }
  int MaxNbOfLastInData() const { return _maxNbOfLastInData; }
  // 2 or more (trims at once) or -1 (no limit); anything else is E_FAIL.
  HRESULT SetMaxNbOfLastInData(const int& maximum);
  HRESULT RemoveAll();

  // Samples held by the set, no reference added; null when there is none.
  VekIVGestureData* Data(int position) const { return _samples[position]; }  // from 1
  VekIVGestureData* Data() const { return _samples[_samples.Size()]; }
  VekIVGestureData* DataBegan() const { return _samples[1]; }
  VekIVGestureData* DataPrevious() const { return _samples[_samples.Size() - 1]; }
  // Checked like Data(position): null outside 1 to Length().
  VekIVGestureData* operator[](int position) const { return Data(position); }

  // Pose and time of the current, previous and began samples: the identity
  // and -1 when there is no such sample.
  VekMathTransformation Position() const { return PositionOf(Data()); }
  long long Time() const { return TimeOf(Data()); }
  VekMathTransformation PreviousPosition() const { return PositionOf(DataPrevious()); }
  long long PreviousTime() const { return TimeOf(DataPrevious()); }
  VekMathTransformation BeganPosition() const { return PositionOf(DataBegan()); }
  long long BeganTime() const { return TimeOf(DataBegan()); }

protected:
  HRESULT CleanUnnecessaryData();

private:
  static VekMathTransformation PositionOf(const VekIVGestureData* d) {
    return d ? d->Position() : VekMathTransformation();
  }
  static long long TimeOf(const VekIVGestureData* d) { return d ? d->Time() : -1; }
  HRESULT AppendCopy(const VekIVGestureData& data);
  void CopySamplesAndMaximum(const VekIVGestureDataSet& other);
  // A sample kept aside, or a new one; null when none can be made.
  VekIVGestureData* NewSample();
  // Lets go of a sample taken out of the set.
  void Retire(VekIVGestureData* sample);

  VekListPtrVekIVGestureData _samples;
  // Enough for the samples one gesture lets go at its end, held in place:
  // every Add and every end of a gesture reaches them.
  static constexpr int kMaxSpares = 4;
  VekIVGestureData* _spares[kMaxSpares] = {};
  int _spareCount = 0;
  int _maxNbOfLastInData = 2;
};
