#include "VekReadKvx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "Vek3DFaceGP.h"
#include "VekSurfacicRep.h"

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr long kMaxCount = 1000000;

using Words = std::vector<std::string>;

// The meaningful lines of the text: comments ("#") and blank lines left out.
class Lines {
public:
  explicit Lines(const std::string& text) : _text(text) {}
  // The next meaningful line's words (separated by spaces and tabs).
  bool Next(Words& words) {
    while (_at < _text.size()) {
      std::size_t end = _text.find('\n', _at);
      if (end == std::string::npos) end = _text.size();
      std::string line = _text.substr(_at, end - _at);
      _at = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
      words.clear();
      for (std::size_t w = first; w != std::string::npos;) {
        const std::size_t stop = line.find_first_of(" \t", w);
        words.push_back(line.substr(w, stop == std::string::npos ? std::string::npos : stop - w));
        w = stop == std::string::npos ? stop : line.find_first_not_of(" \t", stop);
      }
      return true;
    }
    return false;
  }

private:
  const std::string& _text;
  std::size_t _at = 0;
};

// A number is one whole word in the "C" notation ("0-0" is no number, nor
// two); a leading "+" is allowed.
template <class T>
bool Number(const std::string& word, T& out) {
  const char* first = word.data();
  const char* last = first + word.size();
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && first != last;
}

// Exactly `n` finite floats, the words from `from` on.
bool Floats(const Words& words, std::size_t from, float* out, int n) {
  if (words.size() != from + static_cast<std::size_t>(n)) return false;
  for (int i = 0; i < n; ++i) {
    double v;
    if (!Number(words[from + i], v) || !std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

// "KEYWORD COUNT", the count from 0 to the limit.
bool Count(const Words& words, const char* keyword, long& count) {
  return words.size() == 2 && words[0] == keyword && Number(words[1], count) && count >= 0 && count <= kMaxCount;
}

struct Mesh {
  std::vector<float> vertices;
  std::vector<int> triangles;  // offsets into `vertices`
  bool hasSphere = false;
  float sphere[4] = {0, 0, 0, 0};
};

bool Parse(const std::string& text, Mesh& mesh) {
  Lines lines(text);
  Words words;
  int version = 0;
  if (!lines.Next(words) || words.size() != 2 || words[0] != "kvx" || !Number(words[1], version) || version != 1)
    return false;
  if (!lines.Next(words)) return false;
  if (words[0] == "sphere") {
    if (!Floats(words, 1, mesh.sphere, 4) || mesh.sphere[3] < 0.0f) return false;
    mesh.hasSphere = true;
    if (!lines.Next(words)) return false;
  }
  long count = 0;
  if (!Count(words, "vertices", count)) return false;
  mesh.vertices.resize(static_cast<size_t>(count) * 3);
  for (long i = 0; i < count; ++i)
    if (!lines.Next(words) || !Floats(words, 0, &mesh.vertices[static_cast<size_t>(i) * 3], 3)) return false;
  const long vertexCount = count;
  if (!lines.Next(words) || !Count(words, "triangles", count)) return false;
  mesh.triangles.resize(static_cast<size_t>(count) * 3);
  for (long t = 0; t < count; ++t) {
    if (!lines.Next(words) || words.size() != 3) return false;
    for (int k = 0; k < 3; ++k) {
      long index;
      if (!Number(words[k], index) || index < 0 || index >= vertexCount) return false;
      mesh.triangles[static_cast<size_t>(t) * 3 + k] = static_cast<int>(index * 3);
    }
  }
  return !lines.Next(words);  // nothing may follow the triangles
}

// Per-vertex normals: the normalised sum of the normals of the triangles
// around the vertex (weighted by their areas); (0, 0, 1) where that is zero.
// Computed in double: differences of floats near their limit overflow a float.
std::vector<float> Normals(const Mesh& mesh) {
  std::vector<double> sum(mesh.vertices.size(), 0.0);
  const auto v = [&mesh](int i) { return static_cast<double>(mesh.vertices[i]); };
  for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    const double u[3] = {v(b) - v(a), v(b + 1) - v(a + 1), v(b + 2) - v(a + 2)};
    const double w[3] = {v(c) - v(a), v(c + 1) - v(a + 1), v(c + 2) - v(a + 2)};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    for (int corner : {a, b, c})
      for (int k = 0; k < 3; ++k) sum[corner + k] += n[k];
  }
  std::vector<float> normals(sum.size());
  for (size_t i = 0; i < sum.size(); i += 3) {
    const double len = std::sqrt(sum[i] * sum[i] + sum[i + 1] * sum[i + 1] + sum[i + 2] * sum[i + 2]);
    for (int k = 0; k < 3; ++k)
      normals[i + k] = len > 0.0 ? static_cast<float>(sum[i + k] / len) : (k == 2 ? 1.f : 0.f);
  }
  return normals;
}

// Without a sphere line: the centre of the vertices' box and the farthest
// vertex from it; false when that distance is beyond a float.
bool Bounds(const Mesh& mesh, Vek3DBoundingSphere& bounds) {
  if (mesh.hasSphere) {
    bounds = Vek3DBoundingSphere(mesh.sphere[0], mesh.sphere[1], mesh.sphere[2], mesh.sphere[3], 0);
    return true;
  }
  if (mesh.vertices.empty()) {
    bounds = Vek3DBoundingSphere();
    return true;
  }
  double lo[3] = {mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]}, hi[3] = {lo[0], lo[1], lo[2]};
  for (size_t i = 0; i < mesh.vertices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min<double>(lo[k], mesh.vertices[i + k]);
      hi[k] = std::max<double>(hi[k], mesh.vertices[i + k]);
    }
  const double c[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  double r2 = 0.0;
  for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) d2 += (mesh.vertices[i + k] - c[k]) * (mesh.vertices[i + k] - c[k]);
    r2 = std::max(r2, d2);
  }
  const double r = std::sqrt(r2);
  if (!(r <= std::numeric_limits<float>::max())) return false;
  bounds = Vek3DBoundingSphere(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                               static_cast<float>(r), 0);
  return true;
}

// Reads a whole file of bounded size; false for anything else.
bool ReadFile(const char* path, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace

Vek3DRep* VekReadKvx(const char* path, int, int) {
  std::string text;
  if (!path || !*path || !ReadFile(path, text)) return nullptr;
  return VekParseKvx(text);
}

Vek3DRep* VekParseKvx(const std::string& text) {
  Mesh mesh;
  if (text.size() > kMaxFileBytes || !Parse(text, mesh)) return nullptr;
  const std::vector<float> normals = Normals(mesh);
  Vek3DBoundingSphere bounds;
  if (!Bounds(mesh, bounds)) return nullptr;
  for (float n : normals)
    if (!std::isfinite(n)) return nullptr;

  VekSurfacicRep* rep = VekSurfacicRep::CreateRep();
  if (!rep) return nullptr;
  if (!mesh.triangles.empty()) {
    auto* face = new (std::nothrow) Vek3DFaceGP(
        mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), normals.data(), static_cast<int>(normals.size()),
        mesh.triangles.data(), static_cast<int>(mesh.triangles.size() / 3), nullptr, 0, nullptr, nullptr, 0, nullptr,
        nullptr, 0, 0);
    auto* set = new (std::nothrow) VekGraphicAttributeSet();
    if (set) {
      // Shaded, opaque white: the model's own look until a caller colours it.
      set->SetFlagWord(0xFF040401u);
      set->SetColorWord(0xFFFFFFFFu);
    }
    // AddFace frees what it is given when it refuses.
    if (FAILED(rep->AddFace(face, set))) {
      rep->Release();
      return nullptr;
    }
  }
  rep->SetBoundingElement(bounds);
  return rep;
}
