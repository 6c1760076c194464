#pragma once
// A face primitive with one normal per vertex. It keeps copies of the arrays it
// was made from so that tests can read what was built. Index values are
// offsets into the vertex array (three times the vertex number).
#include <vector>

#include "VekGraphicPrimitive.h"

class Vek3DFaceGP : public VekGraphicPrimitive {
  VekDeclareClass;
  // Lengths: vertices and normals in floats; triangles, strips and fans as
  // counts, with the vertices of each strip and fan in the per-strip/per-fan
  // arrays. Texture coordinates, when given, hold textureDimension floats per
  // vertex. The two trailing arrays are accepted and not kept.
  Vek3DFaceGP(const float* vertices, int verticesLength, const float* normals, int normalsLength,
              const int* triangles, int triangleCount, const int* strips, int stripCount,
              const int* verticesPerStrip, const int* fans, int fanCount, const int* verticesPerFan,
              const float* textureCoordinates, int textureDimension, char faceType,
              const float* extra1 = nullptr, const float* extra2 = nullptr);
  ~Vek3DFaceGP() override = default;

  int GetVertexCount() const { return static_cast<int>(_vertices.size() / 3); }
  int GetTriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
  int GetStripCount() const { return static_cast<int>(_verticesPerStrip.size()); }
  int GetFanCount() const { return static_cast<int>(_verticesPerFan.size()); }
  const std::vector<float>& GetVertices() const { return _vertices; }
  // Per vertex for a face; the one normal (three floats) for a planar face.
  const std::vector<float>& GetNormals() const { return _normals; }
  const std::vector<int>& GetTriangles() const { return _triangles; }
  const std::vector<int>& GetStrips() const { return _strips; }
  const std::vector<int>& GetVerticesPerStrip() const { return _verticesPerStrip; }
  const std::vector<int>& GetFans() const { return _fans; }
  const std::vector<int>& GetVerticesPerFan() const { return _verticesPerFan; }
  const std::vector<float>& GetTextureCoordinates() const { return _textureCoordinates; }
  int GetTextureDimension() const { return _textureDimension; }
  char GetFaceType() const { return _faceType; }

private:
  std::vector<float> _vertices;
  std::vector<float> _normals;
  std::vector<int> _triangles;
  std::vector<int> _strips;
  std::vector<int> _verticesPerStrip;
  std::vector<int> _fans;
  std::vector<int> _verticesPerFan;
  std::vector<float> _textureCoordinates;
  int _textureDimension;
  char _faceType;
};
