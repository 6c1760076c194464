// The curve rep's beam rebuilt as every frame rebuilds a ray's beam: 51
// samples of the cubic from the hand towards its target, and the ribbon along
// them facing a current 3-D viewer. The baseline samples the same kind of
// cubic and lays the ribbon's 102 vertices into a buffer it keeps.
#include <cmath>
#include <vector>

#include "Vek3DSUICurveRep.h"
#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"
#include "VekFrmLayout.h"
#include "VekGraphicWindow.h"
#include "VekQoBench.h"

namespace {

constexpr double kFrameNs = 1e9 / 90;

// A current 3-D viewer looking down -Z from (0, 0, 100), as the reps need to face it.
struct ViewerWorld {
  Vek3DViewer* viewer = new Vek3DViewer();
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(viewer);
  Vek3DViewpoint* viewpoint = new Vek3DViewpoint();
  ViewerWorld() {
    auto* support = new VekGraphicWindow();
    auto* window = new VekGraphicWindow();
    const float sight[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    viewpoint->SetOriginSightUp(VekMathPoint(0, 0, 100), sight, up);
    window->AddViewpoint(viewpoint);
    support->AddWindow(window);
    viewer->SetSupport(support);
    window->Release();
    support->Release();
  }
  ~ViewerWorld() {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
    viewer->Release();
    viewpoint->Release();
  }
  ViewerWorld(const ViewerWorld&) = delete;
  ViewerWorld& operator=(const ViewerWorld&) = delete;
};

// The hand-written beam: a cubic Bezier through the same control points,
// sampled `n` times, each sample widened across the view into two vertices.
void BaselineBeam(const double start[3], const double dir[3], const double end[3], int n, std::vector<float>& out) {
  double length = 0;
  for (int k = 0; k < 3; ++k) length += (end[k] - start[k]) * (end[k] - start[k]);
  length = std::sqrt(length);
  double p[4][3];
  for (int k = 0; k < 3; ++k) {
    p[0][k] = start[k];
    p[1][k] = start[k] + dir[k] * length * 0.1;
    p[2][k] = start[k] + dir[k] * length * 0.2;
    p[3][k] = end[k];
  }
  out.resize(6 * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1), s = 1 - t;
    const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    const double db[4] = {-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t};
    double c[3], d[3];
    for (int k = 0; k < 3; ++k) {
      c[k] = b[0] * p[0][k] + b[1] * p[1][k] + b[2] * p[2][k] + b[3] * p[3][k];
      d[k] = db[0] * p[0][k] + db[1] * p[1][k] + db[2] * p[2][k] + db[3] * p[3][k];
    }
    // Across the tangent in the view plane (the view looks down -Z).
    const double nx = -d[1], ny = d[0], norm = std::sqrt(nx * nx + ny * ny) + 1e-300, w = 0.005 / norm;
    float* v = &out[6 * static_cast<std::size_t>(i)];
    v[0] = static_cast<float>(c[0] + nx * w), v[1] = static_cast<float>(c[1] + ny * w), v[2] = static_cast<float>(c[2]);
    v[3] = static_cast<float>(c[0] - nx * w), v[4] = static_cast<float>(c[1] - ny * w), v[5] = static_cast<float>(c[2]);
  }
}

void BM_CurveRepBeamRebuild(benchmark::State& state) {
  ViewerWorld world;
  auto* rep = new Vek3DSUICurveRep();
  const int samples = static_cast<int>(state.range(0));
  std::vector<float> buffer;
  double x = 0, bx = 0;
  const double ns = VekQoBenchBeside(
      state,
      [&] {
        // The target moves a little every frame, so the beam bends anew.
        x += 1e-4;
        rep->SetBeamPoints(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathPoint(1, 0.5 + x, 0),
                           VekMathVector(0, 1, 0));
      },
      [&] {
        bx += 1e-4;
        const double start[3] = {0, 0, 0}, dir[3] = {1, 0, 0}, end[3] = {1, 0.5 + bx, 0};
        BaselineBeam(start, dir, end, samples, buffer);
        benchmark::DoNotOptimize(buffer.data());
      });
  state.counters["samples"] = rep->GetListVertices().Size();
  state.counters["frame_share"] = ns / kFrameNs;
  rep->Release();
}
BENCHMARK(BM_CurveRepBeamRebuild)->Arg(51);

}  // namespace

BENCHMARK_MAIN();
