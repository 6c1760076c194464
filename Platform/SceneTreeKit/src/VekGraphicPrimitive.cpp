/*
 * Faces copy the arrays they are given, so the caller may free its own afterwards. The constructor
 * stores the per-strip and per-fan counts first, because their sums give the lengths of the index
 * arrays.
 */
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "Vek3DPlanarFaceGP.h"
#include "VekGraphicPrimitive.h"

VekImplementClass(VekGraphicPrimitive, VekBaseUnknown)
VekImplementClass(Vek3DFaceGP, VekGraphicPrimitive)
VekImplementClass(Vek3DPlanarFaceGP, Vek3DFaceGP)
VekImplementClass(Vek3DCylinderGP, VekGraphicPrimitive)

namespace {
template <class T>
std::vector<T> Copy(const T* values, int count) {
  // Null or a count of 0 or less gives an empty vector, so an optional array can be left out.
  return values && count > 0 ? std::vector<T>(values, values + count) : std::vector<T>();
}

int Sum(const std::vector<int>& counts) {
  int total = 0;
  for (int c : counts) total += c > 0 ? c : 0;
  return total;
}
}  // namespace

Vek3DFaceGP::Vek3DFaceGP(const float* vertices, int verticesLength, const float* normals, int normalsLength,
                         const int* triangles, int triangleCount, const int* strips, int stripCount,
                         const int* verticesPerStrip, const int* fans, int fanCount, const int* verticesPerFan,
                         const float* textureCoordinates, int textureDimension, char faceType, const float*,
                         const float*)
    : _vertices(Copy(vertices, verticesLength)),
      _normals(Copy(normals, normalsLength)),
      _triangles(Copy(triangles, triangleCount * 3)),
      _verticesPerStrip(Copy(verticesPerStrip, stripCount)),
      _verticesPerFan(Copy(verticesPerFan, fanCount)),
      _textureDimension(textureDimension),
      _faceType(faceType) {
  // Counts 4 and 3 mean that 7 indices are read; without counts the sum is 0 and the strips are
  // not read.
  _strips = Copy(strips, Sum(_verticesPerStrip));
  _fans = Copy(fans, Sum(_verticesPerFan));
  // The length is derived, not passed: 4 vertices of dimension 2 take 8 floats.
  _textureCoordinates = Copy(textureCoordinates, GetVertexCount() * textureDimension);
}
