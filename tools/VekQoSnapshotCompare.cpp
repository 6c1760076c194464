// VekQoSnapshotCompare EXPECTED.png GOT.png: whether two snapshots show the
// same picture. Rounding differs across compilers and machines, so a pixel
// may differ by up to MaxChannelDifference in each channel, and a small share
// of pixels (MaxDifferentShare) by more; the sizes must be the same.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int MaxChannelDifference = 8;
constexpr double MaxDifferentShare = 0.01;

bool Read(const char* path, png_image& image, std::vector<unsigned char>& pixels) {
  image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: VekQoSnapshotCompare EXPECTED.png GOT.png\n");
    return 2;
  }
  png_image want, got;
  std::vector<unsigned char> a, b;
  for (int i : {1, 2}) {
    if (!Read(argv[i], i == 1 ? want : got, i == 1 ? a : b)) {
      std::fprintf(stderr, "VekQoSnapshotCompare: cannot read %s\n", argv[i]);
      return 2;
    }
  }
  if (want.width != got.width || want.height != got.height) {
    std::printf("snapshot %s is %ux%u, not %ux%u\n", argv[2], got.width, got.height, want.width, want.height);
    return 1;
  }
  const size_t count = a.size() / 4;
  size_t different = 0;
  for (size_t p = 0; p < count; ++p)
    for (int k = 0; k < 4; ++k)
      if (std::abs(a[4 * p + k] - b[4 * p + k]) > MaxChannelDifference) {
        ++different;
        break;
      }
  const bool same = different <= count * MaxDifferentShare;
  std::printf("snapshot %s %s %s: %zu of %zu pixels differ by more than %d\n", argv[2], same ? "matches" : "differs from",
              argv[1], different, count, MaxChannelDifference);
  return same ? 0 : 1;
}
