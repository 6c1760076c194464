#pragma once
// What the colour wheel, the swatches and the palette share: the triangle's
// weights, the pictures found on the graphic path and the colour clamp.
class VekPixelImage;

// The weights of vertices A and C at point (x, y) of the triangle A B C
// (texture coordinates, y upwards), from twice the signed areas of P B C,
// P C A and P A B. False when there is no triangle (the inner radius is not
// above 0), when the areas do not sum above 0, or when the point lies outside
// and `toEdges` is not set; with `toEdges` negative areas count as 0, so the
// point sticks to the nearest edge.
bool VekQoTriangleWeights(float inner, float x, float y, float ax, float ay, float bx, float by, float cx, float cy,
                          bool toEdges, float& wA, float& wC);

// The PNG picture of that name in the directories of "VekGraphicPath" (one
// reference), or null when the variable is unset or empty, or the file is
// missing or unreadable.
VekPixelImage* VekQoLoadGraphicPicture(const char* fileName);

// Into [0, 255].
inline int VekQoClampColor(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
