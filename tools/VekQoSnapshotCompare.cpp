// VekQoSnapshotCompare EXPECTED.png GOT.png: whether two snapshots show the
// same picture. Rounding differs across compilers and machines, so a pixel
// may differ by up to MaxChannelDifference in each channel, and a small share
// of pixels (MaxDifferentShare) by more; the sizes must be the same.
#include <cstdio>
#include <cstdlib>

#include "VekPixelImage.h"
#include "VekPngFile.h"

namespace {
constexpr int MaxChannelDifference = 8;
constexpr double MaxDifferentShare = 0.01;

int Compare(const char* wantPath, const VekPixelImage& want, const char* gotPath, const VekPixelImage& got) {
  if (want.GetWidth() != got.GetWidth() || want.GetHeight() != got.GetHeight()) {
    std::printf("snapshot %s is %dx%d, not %dx%d\n", gotPath, got.GetWidth(), got.GetHeight(), want.GetWidth(),
                want.GetHeight());
    return 1;
  }
  const long count = static_cast<long>(want.GetWidth()) * want.GetHeight();
  long different = 0;
  for (long p = 0; p < count; ++p)
    for (int k = 0; k < 4; ++k)
      if (std::abs(want.GetPixels()[4 * p + k] - got.GetPixels()[4 * p + k]) > MaxChannelDifference) {
        ++different;
        break;
      }
  const bool same = different <= count * MaxDifferentShare;
  std::printf("snapshot %s %s %s: %ld of %ld pixels differ by more than %d\n", gotPath,
              same ? "matches" : "differs from", wantPath, different, count, MaxChannelDifference);
  return same ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: VekQoSnapshotCompare EXPECTED.png GOT.png\n");
    return 2;
  }
  VekPixelImage* want = VekPngFile::Read(argv[1]);
  VekPixelImage* got = VekPngFile::Read(argv[2]);
  int status = 2;
  if (!want || !got)
    std::fprintf(stderr, "VekQoSnapshotCompare: cannot read %s\n", want ? argv[2] : argv[1]);
  else
    status = Compare(argv[1], *want, argv[2], *got);
  if (want) want->Release();
  if (got) got->Release();
  return status;
}
