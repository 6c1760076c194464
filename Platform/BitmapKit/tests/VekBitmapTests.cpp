#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VekPixelImage.h"
#include "VekPngFile.h"

namespace {
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}
}  // namespace

TEST(VekPixelImage, SizesItRefuses) {
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 2}, {1 << 16, 1 << 16}}) EXPECT_EQ(VekPixelImage::Create(w, h), nullptr);
  VekPixelImage* image = VekPixelImage::Create(2, 3);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Pixel(1, 2) - image->GetPixels(), (2 * 2 + 1) * 4);
  EXPECT_EQ(image->Pixel(1, 2)[3], 0);  // transparent black
  image->Release();
}

// What is written reads back with libpng as the same RGBA rows, top row first.
TEST(VekPngFile, WritesRgbaRowsThatReadBack) {
  VekPixelImage* image = VekPixelImage::Create(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* p = image->Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(10 * x);
      p[1] = static_cast<std::uint8_t>(100 + y);
      p[2] = 255;
      p[3] = static_cast<std::uint8_t>(x == 2 ? 128 : 255);
    }
  const std::string path = TempPath("-bitmap.png");
  ASSERT_EQ(VekPngFile::Write(image, path), S_OK);

  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str()));
  read.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(read.width, 3u);
  EXPECT_EQ(read.height, 2u);
  EXPECT_EQ(pixels, std::vector<std::uint8_t>(image->GetPixels(), image->GetPixels() + 3 * 2 * 4));
  std::remove(path.c_str());
  image->Release();
}

TEST(VekPngFile, FailuresAnswerTheirCodes) {
  EXPECT_EQ(VekPngFile::Write(nullptr, TempPath("-none.png")), E_INVALIDARG);
  VekPixelImage* image = VekPixelImage::Create(1, 1);
  EXPECT_EQ(VekPngFile::Write(image, TempPath("-no-such-dir") + "/x.png"), E_FAIL);
  image->Release();
}

TEST(VekPngFile, ReadsWhatItWroteAndRefusesWhatIsNoPng) {
  VekPixelImage* image = VekPixelImage::Create(2, 3);
  for (int i = 0; i < 2 * 3 * 4; ++i) image->GetPixels()[i] = static_cast<std::uint8_t>(7 * i);
  const std::string path = TempPath("-read.png");
  ASSERT_EQ(VekPngFile::Write(image, path), S_OK);
  VekPixelImage* read = VekPngFile::Read(path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetWidth(), 2);
  EXPECT_EQ(read->GetHeight(), 3);
  EXPECT_EQ(std::vector<std::uint8_t>(read->GetPixels(), read->GetPixels() + 24),
            std::vector<std::uint8_t>(image->GetPixels(), image->GetPixels() + 24));
  read->Release();
  image->Release();

  // Cut short, not a PNG at all, a directory, a missing file.
  const std::string cut = TempPath("-cut.png");
  std::filesystem::copy_file(path, cut, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(cut, std::filesystem::file_size(path) / 2);
  std::FILE* text = std::fopen(TempPath("-text.png").c_str(), "w");
  std::fputs("not a picture", text);
  std::fclose(text);
  for (const std::string& bad : {cut, TempPath("-text.png"), std::filesystem::temp_directory_path().string(),
                                 TempPath("-missing.png")})
    EXPECT_EQ(VekPngFile::Read(bad), nullptr) << bad;
  for (const std::string& p : {path, cut, TempPath("-text.png")}) std::remove(p.c_str());
}
