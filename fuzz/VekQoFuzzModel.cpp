// Model files: the input is a ".kvx" file's content. A model that reads must
// have finite normals and a finite bounding sphere, and nothing it made may
// outlive it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Vek3DFaceGP.h"
#include "VekBaseUnknown.h"
#include "VekReadKvx.h"
#include "VekSurfacicRep.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long live = VekBaseUnknown::LiveObjectCount();
  Vek3DRep* rep = VekParseKvx(std::string(reinterpret_cast<const char*>(data), size));
  if (!rep) return 0;
  const Vek3DBoundingSphere& sphere = rep->GetBoundingElement();
  if (!std::isfinite(sphere.GetRadius()) || !std::isfinite(sphere.GetCenter().GetX()) ||
      !std::isfinite(sphere.GetCenter().GetY()) || !std::isfinite(sphere.GetCenter().GetZ()))
    std::abort();
  auto* surface = dynamic_cast<VekSurfacicRep*>(rep);
  if (!surface) std::abort();
  for (int i = 1; i <= surface->GetPrimitiveCount(); ++i)
    if (auto* face = dynamic_cast<const Vek3DFaceGP*>(surface->GetPrimitive(i)))
      for (float n : face->GetNormals())
        if (!std::isfinite(n)) std::abort();
  rep->Release();
  if (VekBaseUnknown::LiveObjectCount() != live) std::abort();
  return 0;
}
