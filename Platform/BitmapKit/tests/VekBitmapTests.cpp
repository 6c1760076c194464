#include <gtest/gtest.h>
#include <png.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VekPixelImage.h"
#include "VekPngFile.h"

namespace {
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

// A directory of its own for each test, removed with what is left in it.
struct PngDir : testing::Test {
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/vekpngXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// A picture whose PNG does not shrink much.
VekPixelImage* Noise(int side) {
  VekPixelImage* image = VekPixelImage::Create(side, side);
  std::uint32_t x = 12345;
  for (int i = 0; i < side * side * 4; ++i) {
    x = x * 1103515245u + 12345u;
    image->GetPixels()[i] = static_cast<std::uint8_t>(x >> 24);
  }
  return image;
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

// A write that fails part-way (here the file size limit) leaves the file it
// was to replace as it was, and nothing beside it.
TEST_F(PngDir, AFailedWriteLeavesTheTargetWhole) {
  const std::string target = dir + "/picture.png";
  VekPixelImage* small = Noise(2);
  ASSERT_EQ(VekPngFile::Write(small, target), S_OK);
  const std::string before = Bytes(target);
  VekPixelImage* big = Noise(64);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limit = old;
  limit.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const HRESULT hr = VekPngFile::Write(big, target);
  const int why = errno;
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(why, EFBIG);
  EXPECT_EQ(Bytes(target), before);
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
  // Once it can, the write replaces the file.
  ASSERT_EQ(VekPngFile::Write(big, target), S_OK);
  EXPECT_GT(Bytes(target).size(), before.size());
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
  small->Release();
  big->Release();
}

// A path that names something other than a regular file is refused: never
// opened (a FIFO would block, a device be written), replaced or removed.
TEST_F(PngDir, WhatIsNotARegularFileIsLeftAlone) {
  std::ofstream(dir + "/kept") << "kept";
  ASSERT_EQ(mkdir((dir + "/directory").c_str(), 0700), 0);
  ASSERT_EQ(symlink((dir + "/kept").c_str(), (dir + "/link").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  // With a reader there, a write into the FIFO would not block: it must not happen.
  const int reader = ::open((dir + "/fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  VekPixelImage* image = Noise(2);
  for (const char* name : {"directory", "link", "fifo"}) {
    SCOPED_TRACE(name);
    errno = 0;
    EXPECT_EQ(VekPngFile::Write(image, dir + "/" + name), E_FAIL);
    EXPECT_EQ(errno, EEXIST);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/directory"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link"));
  EXPECT_EQ(Bytes(dir + "/kept"), "kept");
  EXPECT_TRUE(std::filesystem::is_fifo(dir + "/fifo"));
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"directory", "fifo", "kept", "link"}));
  image->Release();
}
