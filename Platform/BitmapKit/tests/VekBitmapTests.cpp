#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <csignal>
#include <cstring>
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

namespace {
// A PNG file's content as libpng writes it from rows of that type.
struct Encoded {
  int width, height, type, depth, interlace;
  std::vector<std::uint8_t> samples;  // the rows as stored, without filter bytes
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;  // tRNS for a palette
};

void Append(png_structp png, png_bytep data, std::size_t n) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), n);
}

std::string Encode(const Encoded& e) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(static_cast<std::size_t>(e.height));
  const std::size_t stride = e.samples.size() / static_cast<std::size_t>(e.height);
  for (int y = 0; y < e.height; ++y) rows[y] = const_cast<png_bytep>(e.samples.data() + y * stride);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  png_set_write_fn(png, &out, &Append, nullptr);
  png_set_IHDR(png, info, e.width, e.height, e.depth, e.type, e.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!e.palette.empty()) png_set_PLTE(png, info, e.palette.data(), static_cast<int>(e.palette.size()));
  if (!e.alphas.empty()) png_set_tRNS(png, info, e.alphas.data(), static_cast<int>(e.alphas.size()), nullptr);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A chunk with its length and CRC.
std::string Chunk(const char* type, const std::string& data) {
  auto be = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string body = type + data;
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return be(static_cast<std::uint32_t>(data.size())) + body + be(~crc);
}
}  // namespace

// Every colour type and depth comes out as 8-bit RGBA rows, top row first.
TEST(VekPngDecode, EveryColourTypeBecomesRgba) {
  using P = std::vector<std::uint8_t>;
  const struct Case {
    const char* name;
    Encoded png;
    P rgba;  // the two pixels of the first row, then of the second
  } cases[] = {
      {"gray 8", {2, 2, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, {0, 255, 128, 7}, {}, {}},
       {0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 255, 7, 7, 7, 255}},
      {"gray 1", {2, 2, PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, {0x40, 0x80}, {}, {}},
       {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
      {"gray and alpha", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, {10, 20, 30, 40}, {}, {}},
       {10, 10, 10, 20, 30, 30, 30, 40}},
      {"rgb 8", {1, 2, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, {1, 2, 3, 4, 5, 6}, {}, {}},
       {1, 2, 3, 255, 4, 5, 6, 255}},
      {"rgb 16, scaled", {1, 1, PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, {0, 0, 0xFF, 0xFF, 0x80, 0x80}, {}, {}},
       {0, 255, 128, 255}},
      {"palette with transparency",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, {1, 0}, {{9, 8, 7}, {6, 5, 4}}, {100}},
       {6, 5, 4, 255, 9, 8, 7, 100}},
      {"rgba interlaced",
       {2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {}},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Encode(c.png);
    ASSERT_FALSE(bytes.empty());
    VekPixelImage* image = VekPngFile::Decode(bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), c.png.width);
    EXPECT_EQ(image->GetHeight(), c.png.height);
    EXPECT_EQ(P(image->GetPixels(), image->GetPixels() + c.rgba.size()), c.rgba);
    image->Release();
  }
}

// A 44-byte file whose text chunk claims nearly 2 GiB: refused, and the
// claim is never taken at its word (it cost 2 GB of memory when the reader
// took every chunk in). Chunks the picture does not need are skipped, so a
// picture with a large comment still reads.
TEST(VekPngDecode, AChunkNeverCostsWhatItClaims) {
  const std::string picture = Encode({1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, {1, 2, 3, 4}, {}, {}});
  ASSERT_GT(picture.size(), 33u);
  const std::string head = picture.substr(0, 33);  // signature and header chunk
  std::string claim = head + std::string("\x7F\xFF\xFF\xF0tEXta\0b", 11);
  ASSERT_EQ(claim.size(), 44u);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "abCd"}) {
    std::memcpy(&claim[37], type, 4);
    EXPECT_EQ(VekPngFile::Decode(claim), nullptr) << type;
  }
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 << 10) << "KiB more at the peak";

  const std::string commented =
      head + Chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(1 << 20, 'x')) + picture.substr(33);
  VekPixelImage* image = VekPngFile::Decode(commented);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(image->GetPixels(), image->GetPixels() + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  image->Release();
  // Beyond the size limit, the header is refused before any row is made.
  EXPECT_EQ(VekPngFile::Decode(Encode({4097, 1, PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, std::vector<std::uint8_t>(513), {}, {}})),
            nullptr);
}
