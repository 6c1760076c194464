/*
 * Reuses the general face with a normals array that does not grow with the vertices. Code reading
 * the normals must not index them by vertex: four vertices are twelve floats, but the normals stay
 * at three.
 */
#pragma once
// A planar face: one normal (three floats) for all its vertices.
#include "Vek3DFaceGP.h"

class Vek3DPlanarFaceGP : public Vek3DFaceGP {
  VekDeclareClass;
  // A null normal is passed on with length 0, so the base is not told to read three floats from
  // it.
  Vek3DPlanarFaceGP(const float* vertices, int verticesLength, const float normal[3], const int* triangles,
                    int triangleCount, const int* strips, int stripCount, const int* verticesPerStrip,
                    const int* fans, int fanCount, const int* verticesPerFan, const float* textureCoordinates,
                    int textureDimension, char faceType, const float* extra1 = nullptr,
                    const float* extra2 = nullptr)
      : Vek3DFaceGP(vertices, verticesLength, normal, normal ? 3 : 0, triangles, triangleCount, strips,
                    stripCount, verticesPerStrip, fans, fanCount, verticesPerFan, textureCoordinates,
                    textureDimension, faceType, extra1, extra2) {}
  ~Vek3DPlanarFaceGP() override = default;
};
