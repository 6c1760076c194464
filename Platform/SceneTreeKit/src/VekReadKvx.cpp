#include "VekReadKvx.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "Vek3DFaceGP.h"
#include "VekSurfacicRep.h"

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr long kMaxCount = 1000000;

// The meaningful lines of the file: comments ("#") and blank lines left out.
class Lines {
public:
  explicit Lines(std::istream& in) : _in(in) {}
  // The next meaningful line as a stream of words read in the "C" locale.
  bool Next(std::istringstream& words) {
    std::string line;
    while (std::getline(_in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
      words = std::istringstream(line);
      words.imbue(std::locale::classic());
      return true;
    }
    return false;
  }

private:
  std::istream& _in;
};

bool AtEnd(std::istringstream& words) {
  std::string rest;
  return !(words >> rest);
}

// Exactly `n` finite floats on the line.
bool Floats(std::istringstream& words, float* out, int n) {
  for (int i = 0; i < n; ++i) {
    double v;
    if (!(words >> v) || !std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
    out[i] = static_cast<float>(v);
  }
  return AtEnd(words);
}

// "COUNT" after its keyword, from 0 to the limit.
bool Count(std::istringstream& words, long& count) {
  return (words >> count) && count >= 0 && count <= kMaxCount && AtEnd(words);
}

struct Mesh {
  std::vector<float> vertices;
  std::vector<int> triangles;  // offsets into `vertices`
  bool hasSphere = false;
  float sphere[4] = {0, 0, 0, 0};
};

bool Parse(std::istream& in, Mesh& mesh) {
  Lines lines(in);
  std::istringstream words;
  std::string key;
  int version = 0;
  if (!lines.Next(words) || !(words >> key) || key != "kvx" || !(words >> version) || version != 1 || !AtEnd(words))
    return false;
  if (!lines.Next(words) || !(words >> key)) return false;
  if (key == "sphere") {
    if (!Floats(words, mesh.sphere, 4) || mesh.sphere[3] < 0.0f) return false;
    mesh.hasSphere = true;
    if (!lines.Next(words) || !(words >> key)) return false;
  }
  long count = 0;
  if (key != "vertices" || !Count(words, count)) return false;
  mesh.vertices.resize(static_cast<size_t>(count) * 3);
  for (long i = 0; i < count; ++i)
    if (!lines.Next(words) || !Floats(words, &mesh.vertices[static_cast<size_t>(i) * 3], 3)) return false;
  const long vertexCount = count;
  if (!lines.Next(words) || !(words >> key) || key != "triangles" || !Count(words, count)) return false;
  mesh.triangles.resize(static_cast<size_t>(count) * 3);
  for (long t = 0; t < count; ++t) {
    if (!lines.Next(words)) return false;
    for (int k = 0; k < 3; ++k) {
      long index;
      if (!(words >> index) || index < 0 || index >= vertexCount) return false;
      mesh.triangles[static_cast<size_t>(t) * 3 + k] = static_cast<int>(index * 3);
    }
    if (!AtEnd(words)) return false;
  }
  return !lines.Next(words);  // nothing may follow the triangles
}

// Per-vertex normals: the normalised sum of the normals of the triangles
// around the vertex (weighted by their areas); (0, 0, 1) where that is zero.
std::vector<float> Normals(const Mesh& mesh) {
  std::vector<double> sum(mesh.vertices.size(), 0.0);
  const auto& v = mesh.vertices;
  for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    const double u[3] = {v[b] - v[a], v[b + 1] - v[a + 1], v[b + 2] - v[a + 2]};
    const double w[3] = {v[c] - v[a], v[c + 1] - v[a + 1], v[c + 2] - v[a + 2]};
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

// Without a sphere line: the centre of the vertices' box and the farthest vertex from it.
Vek3DBoundingSphere Bounds(const Mesh& mesh) {
  if (mesh.hasSphere) return Vek3DBoundingSphere(mesh.sphere[0], mesh.sphere[1], mesh.sphere[2], mesh.sphere[3], 0);
  if (mesh.vertices.empty()) return Vek3DBoundingSphere();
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
  return Vek3DBoundingSphere(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                             static_cast<float>(std::sqrt(r2)), 0);
}

}  // namespace

Vek3DRep* VekReadKvx(const char* path, int, int) {
  if (!path || !*path) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return nullptr;
  std::ifstream in(path, std::ios::binary);
  Mesh mesh;
  if (!in || !Parse(in, mesh)) return nullptr;

  VekSurfacicRep* rep = VekSurfacicRep::CreateRep();
  if (!rep) return nullptr;
  if (!mesh.triangles.empty()) {
    const std::vector<float> normals = Normals(mesh);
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
  rep->SetBoundingElement(Bounds(mesh));
  return rep;
}
