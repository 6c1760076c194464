/*
 * Writes a rep tree as text, one line per rep and per primitive, with a bag's contents indented
 * two spaces deeper. VekDumpRepTree starts an empty string, Dump adds a rep's line and then its
 * primitives or children, and the helpers append in turn, so the order of calls is the order of
 * the output. Several optional properties are left out when unset.
 */
#include "VekRepTreeDump.h"

#include <cstdio>

#include "Vek2DGeometricTextGP.h"
#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekPixelImage.h"
#include "VekSurfacicRep.h"
#include "VekTexturePixelImage.h"

namespace {
// Numbers travel as doubles, so one %g format serves integers and floats, and arguments beyond the
// format's are ignored. A piece longer than 159 characters is cut, so names and texts are added to
// the string directly.
void Append(std::string& out, const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  out += buffer;
}

void AppendHex(std::string& out, const char* format, unsigned a, unsigned b = 0) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  out += buffer;
}

void DumpSphere(std::string& out, const Vek3DBoundingSphere& s) {
  if (s.IsEmpty()) {
    out += " sphere=empty";
  } else {
    float x, y, z;
    s.GetCenter(x, y, z);
    Append(out, " sphere=(%g %g %g) r=%g", x, y, z, s.GetRadius());
    if (s.GetSecondSize() != 0.0f) Append(out, " second=%g", s.GetSecondSize());
  }
  // Stands outside the branch because an empty sphere can carry other state bits; EmptyState is
  // masked out since it already shows as text.
  if (s.GetState() & ~Vek3DBoundingSphere::EmptyState) AppendHex(out, " state=0x%X", unsigned(s.GetState()));
}

// The texture of the rep's material by its file name (not the directories it
// was found in, which differ between machines) and its size.
void DumpTexture(std::string& out, const Vek3DRep* rep) {
  const VekMaterialApplication* application = rep->GetMaterialApplication();
  const VekGraphicMaterial* material = application ? application->GetGraphicMaterial() : nullptr;
  const VekTexturePixelImage* texture = material ? material->GetTextureImage() : nullptr;
  if (!texture) return;
  const std::string& name = texture->GetName();
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
  // kept; "maps/wood.png" gives "wood.png".
  out += " texture=" + name.substr(name.find_last_of("/\\") + 1);
  if (const VekPixelImage* pixels = texture->GetPixelImage()) Append(out, " %gx%g", pixels->GetWidth(), pixels->GetHeight());
}

void DumpPrimitive(std::string& out, const std::string& indent, const VekGraphicPrimitive* p,
                   const VekGraphicAttributeSet* a) {
  out += indent + "- " + p->IsA();
  if (auto* face = dynamic_cast<const Vek3DFaceGP*>(p)) {
    // Normals are stored as loose floats, three each: 12 floats print as 4.
    Append(out, " vertices=%g normals=%g triangles=%g", face->GetVertexCount(),
           static_cast<double>(face->GetNormals().size()) / 3.0, face->GetTriangleCount());
    Append(out, " strips=%g fans=%g", face->GetStripCount(), face->GetFanCount());
    if (!face->GetTextureCoordinates().empty()) Append(out, " texture=%g", face->GetTextureDimension());
    Append(out, " type=%g", face->GetFaceType());
  } else if (auto* text = dynamic_cast<const Vek2DGeometricTextGP*>(p)) {
    float box[8];
    text->GetBoundingBox(box);
    out += std::string(" text=\"") + text->GetText().ConvertToChar() + "\"";
    // The box as its bottom-left and top-right corners.
    Append(out, " height=%g", text->GetAttributes().height);
    Append(out, " box=(%g %g %g %g)", box[0], box[1], box[4], box[5]);
  } else if (auto* cyl = dynamic_cast<const Vek3DCylinderGP*>(p)) {
    Append(out, " base=(%g %g %g)", cyl->GetBase()[0], cyl->GetBase()[1], cyl->GetBase()[2]);
    Append(out, " axis=(%g %g %g) radius=%g", cyl->GetAxis()[0], cyl->GetAxis()[1], cyl->GetAxis()[2],
           cyl->GetRadius());
  }
  AppendHex(out, " attributes=%08X %08X\n", a->GetFlagWord(), a->GetColorWord());
}

void Dump(std::string& out, const VekRep* rep, const std::string& indent) {
  out += indent + rep->IsA();
  Append(out, " show=%g", rep->GetShowMode());
  auto* r3 = dynamic_cast<const Vek3DRep*>(rep);
  if (r3) {
    // Tested by call count, not by value, so a mode of 0 is printed too once the count is above
    // zero.
    if (r3->GetTransparentModeCallCount()) Append(out, " transparent=%g", r3->GetTransparentMode());
    if (r3->GetInheritanceMode()) AppendHex(out, " inheritance=0x%X", unsigned(r3->GetInheritanceMode()));
    if (!(r3->GetGraphicAttributeSet() == VekGraphicAttributeSet())) {
      AppendHex(out, " attributes=%08X %08X", r3->GetGraphicAttributeSet().GetFlagWord(),
                r3->GetGraphicAttributeSet().GetColorWord());
    }
    DumpSphere(out, r3->GetBoundingElement());
    DumpTexture(out, r3);
  }
  auto* bag = dynamic_cast<const Vek3DBagRep*>(rep);
  if (bag && bag->GetMatrix()) {
    const Vek4x4Matrix& m = *bag->GetMatrix();
    out += " matrix=[";
    // Prints three of the four columns; the last row carries the translation, so a bag shifted by
    // (1, 0, 0) reads "1 0 0; 0 1 0; 0 0 1; 1 0 0".
    for (int row = 0; row < 4; ++row)
      Append(out, row ? "; %g %g %g" : "%g %g %g", m(row, 0), m(row, 1), m(row, 2));
    out += "]";
  }
  out += "\n";
  const std::string inner = indent + "  ";
  // Generic because the two leaf types are read through the same getter names; positions start at
  // 1, as in VekRepPrimitives.
  auto primitives = [&](const auto* leaf) {
    for (int i = 1; i <= leaf->GetPrimitiveCount(); ++i)
      DumpPrimitive(out, inner, leaf->GetPrimitive(i), leaf->GetPrimitiveAttributes(i));
  };
  if (auto* s = dynamic_cast<const VekSurfacicRep*>(rep)) primitives(s);
  if (auto* c = dynamic_cast<const Vek3DCustomRep*>(rep)) primitives(c);
  if (bag) {
    const VekListPtr<VekRep>* children = bag->GetChildren();
    // A rep with several parents is printed in full under each. The recursion ends because
    // AddChild refuses cycles.
    for (int i = 1; i <= children->Size(); ++i) Dump(out, (*children)[i], inner);
  }
}
}  // namespace

std::string VekDumpRepTree(const VekRep* root) {
  std::string out;
  if (root) Dump(out, root, "");
  return out;
}
