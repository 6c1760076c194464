/*
 * Computes a point's share of each triangle corner, and loads a PNG found on a search path held in
 * an environment variable. Both report failure through the return value, and the weights are
 * written only on success.
 */
#include "VekQoColorChooserSupport.h"

#include <cstdlib>
#include <string>

#include "VekEnv.h"
#include "VekFindPath.h"
#include "VekPixelImage.h"
#include "VekPngFile.h"

bool VekQoTriangleWeights(float inner, float x, float y, float ax, float ay, float bx, float by, float cx, float cy,
                          bool toEdges, float& wA, float& wC) {
  if (!(inner > 0.0f)) return false;
  // Counterclockwise corners give positive areas: with A (0,0), B (1,0), C (0,1), the point
  // (0.25,0.25) gets wA 0.5 and wC 0.25.
  float eA = (y - cy) * (x - bx) - (y - by) * (x - cx);
  float eB = (y - ay) * (x - cx) - (y - cy) * (x - ax);
  float eC = (y - by) * (x - ax) - (y - ay) * (x - bx);
  if (eA < 0.0f || eB < 0.0f || eC < 0.0f) {
    if (!toEdges) return false;
    eA = eA < 0.0f ? 0.0f : eA;
    eB = eB < 0.0f ? 0.0f : eB;
    eC = eC < 0.0f ? 0.0f : eC;
  }
  const float sum = eA + eB + eC;
  // A flat (or non-finite) triangle has no weights: never 0 / 0.
  if (!(sum > 0.0f)) return false;
  wA = eA / sum;
  wC = eC / sum;
  return true;
}

VekPixelImage* VekQoLoadGraphicPicture(const char* fileName) {
  char* directories = nullptr;
  if (FAILED(VekGetEnvValue("VekGraphicPath", &directories)) || !directories) return nullptr;
  const char* path = *directories ? VekFindPath(fileName, directories) : nullptr;
  std::free(directories);
  return path ? VekPngFile::Read(path) : nullptr;
}
