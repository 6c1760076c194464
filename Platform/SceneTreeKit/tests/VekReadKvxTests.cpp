/*
 * Writes small kvx texts into a temporary directory, reads them with VekReadKvx and checks the rep
 * that comes back, or the null that stands for a refusal. An accepted model is a Vek3DRep owned by
 * the caller, whose faces are reached through VekSurfacicRep and whose sphere comes from the file
 * or from the vertices. The project's own models are read the same way, and VekParseKvx is checked
 * on text held in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Vek3DFaceGP.h"
#include "VekBaseUnknown.h"
#include "VekReadKvx.h"
#include "VekSurfacicRep.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a directory of its own, so file names may repeat between tests; TearDown removes
// it with everything written there.
struct KvxFixture : testing::Test {
  std::string dir;
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vekkvxXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // reader gets the path. Binary mode keeps line ends such as \r\n as they are given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// A corner at the origin with three edges of length 2 along the axes. The comment line, the blank
// line and the single \r\n ending are part of the test: the reader has to accept all three.
const char* const kTetra =
    "# a tetrahedron\n"
    "kvx 1\n"
    "\n"
    "vertices 4\n"
    "0 0 0\n"
    "2 0 0\n"
    "0 2 0\r\n"
    "0 0 2\n"
    "triangles 4\n"
    "0 2 1\n0 1 3\n0 3 2\n1 2 3\n";
}  // namespace

TEST_F(KvxFixture, AModelIsOneShadedFaceWithItsSphere) {
  const long before = VekBaseUnknown::LiveObjectCount();
  Vek3DRep* rep = VekReadKvx(Write("tetra.kvx", kTetra).c_str(), 7, 32);
  ASSERT_NE(rep, nullptr);
  auto* surface = dynamic_cast<VekSurfacicRep*>(rep);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->GetPrimitiveCount(), 1);
  auto* face = dynamic_cast<Vek3DFaceGP*>(surface->GetPrimitive(1));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetVertexCount(), 4);
  EXPECT_EQ(face->GetTriangleCount(), 4);
  // The first triangle is 0 2 1, and indices are stored times three: 2 * 3 = 6 is where vertex 2
  // starts in the flat coordinate array.
  EXPECT_EQ(face->GetTriangles()[1], 6);  // vertex 2 as an offset
  ASSERT_EQ(face->GetNormals().size(), 12u);
  // Three faces of equal area meet at vertex 0 and face -x, -y and -z. Their sum (-1, -1, -1) has
  // length sqrt(3), hence this z.
  EXPECT_FLOAT_EQ(face->GetNormals()[2], -1.0f / std::sqrt(3.0f));  // vertex 0 points out of the corner
  EXPECT_EQ(surface->GetPrimitiveAttributes(1)->GetColorWord(), 0xFFFFFFFFu);
  // Without a sphere line: the box's centre and the farthest vertex.
  const Vek3DBoundingSphere& s = rep->GetBoundingElement();
  EXPECT_FALSE(s.IsEmpty());
  // The box runs from 0 to 2 on each axis, so its centre is (1, 1, 1), and the origin lies sqrt(3)
  // away from it.
  EXPECT_FLOAT_EQ(s.GetCenter().GetX(), 1.0f);
  EXPECT_FLOAT_EQ(s.GetRadius(), std::sqrt(3.0f));
  rep->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST_F(KvxFixture, TheFilesSphereWinsAndAModelMayBeEmpty) {
  Vek3DRep* rep = VekReadKvx(Write("s.kvx", "kvx 1\nsphere 1 2 3 0\nvertices 0\ntriangles 0\n").c_str(), 7, 32);
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(static_cast<VekSurfacicRep*>(rep)->GetPrimitiveCount(), 0);
  // A radius of zero is accepted and kept; only a negative one is refused, as the cases of the
  // next test show.
  EXPECT_EQ(rep->GetBoundingElement(), Vek3DBoundingSphere(1, 2, 3, 0, 0));
  rep->Release();
}

TEST_F(KvxFixture, MalformedOrUnreadableFilesAnswerNull) {
  const char* const cases[] = {
      "",
      "kvx 2\nvertices 0\ntriangles 0\n",
      "KVX 1\nvertices 0\ntriangles 0\n",
      "kvx 1\n",
      "kvx 1\nvertices 1\n0 0 0\n",                             // no triangles line
      "kvx 1\nvertices 2\n0 0 0\ntriangles 0\n",                // one vertex short
      "kvx 1\nvertices 1\n0 0\ntriangles 0\n",                  // two coordinates
      "kvx 1\nvertices 1\n0 0 0 0\ntriangles 0\n",              // four
      "kvx 1\nvertices 1\n0 nan 0\ntriangles 0\n",
      "kvx 1\nvertices 1\n0 1e39 0\ntriangles 0\n",             // beyond a float
      "kvx 1\nvertices -1\ntriangles 0\n",
      "kvx 1\nvertices 99999999\ntriangles 0\n",
      "kvx 1\nvertices 3\n0 0 0\n1 0 0\n0 1 0\ntriangles 1\n0 1 3\n",  // index out of range
      "kvx 1\nvertices 3\n0 0 0\n1 0 0\n0 1 0\ntriangles 1\n0 1 -1\n",
      "kvx 1\nvertices 3\n0 0 0\n1 0 0\n0 1 0\ntriangles 1\n0 1\n",
      "kvx 1\nvertices 0\ntriangles 0\nextra\n",
      "kvx 1\nsphere 0 0 0 -1\nvertices 0\ntriangles 0\n",
      "kvx 1\nsphere 0 0 0\nvertices 0\ntriangles 0\n",
      "kvx 1\nvertices 0\nsphere 0 0 0 1\ntriangles 0\n",       // the sphere comes first
      // Each number is one whole word: not "0" and "-0", nor "0" and "+1".
      "kvx 1\nvertices 1\n0-0 4\ntriangles 0\n",
      "kvx 1\nvertices 3\n0 0 0\n1 0 0\n0 1 0\ntriangles 1\n0+1 2\n",
      "kvx 1\nvertices 1\n0 0 0x1\ntriangles 0\n",
      "kvx 1\nvertices 1\n0 0 ++1\ntriangles 0\n",
      "kvx 1.0\nvertices 0\ntriangles 0\n",
      "kvx 1\nvertices 0\ntriangles 0x0\n",
  };
  // The same file is overwritten for each case, and the trace prints the text that failed.
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(VekReadKvx(Write("bad.kvx", text).c_str(), 7, 32), nullptr);
  }
  EXPECT_EQ(VekReadKvx((dir + "/missing.kvx").c_str(), 7, 32), nullptr);
  EXPECT_EQ(VekReadKvx(dir.c_str(), 7, 32), nullptr);  // a directory
  EXPECT_EQ(VekReadKvx("", 7, 32), nullptr);
  EXPECT_EQ(VekReadKvx(nullptr, 7, 32), nullptr);
}

TEST(KvxResources, EveryModelOfTheProjectReads) {
  int models = 0;
  for (const auto& entry : fs::directory_iterator(std::string(VEK_SOURCE_DIR) + "/resources")) {
    if (entry.path().extension() != ".kvx") continue;
    SCOPED_TRACE(entry.path().string());
    Vek3DRep* rep = VekReadKvx(entry.path().c_str(), 7, 32);
    ASSERT_NE(rep, nullptr);
    EXPECT_GT(rep->GetBoundingElement().GetRadius(), 0.0f);
    rep->Release();
    ++models;
  }
  // A fixed count, so that an empty directory can't pass unnoticed; it has to change whenever a
  // .kvx model is added or removed.
  EXPECT_EQ(models, 15);
}

// Coordinates near the float's limit: the normals are computed in double (a
// difference of two such floats overflows a float), and a model whose own
// bounding radius is beyond a float is refused rather than scaled to nothing.
TEST_F(KvxFixture, ExtremeCoordinatesGiveFiniteNormalsOrNoModel) {
  // The edges are 6e38 long, beyond the float limit of about 3.4e38, though each coordinate fits.
  // The +3e38 also shows that one leading plus sign is allowed.
  const std::string triangle =
      "vertices 3\n-3e38 -3e38 0\n3e38 -3e38 0\n-3e38 +3e38 0\ntriangles 1\n0 1 2\n";
  // The sphere line gives the radius, so none has to be computed from these vertices and the model
  // is accepted.
  Vek3DRep* rep = VekReadKvx(Write("big.kvx", "kvx 1\nsphere 0 0 0 1\n" + triangle).c_str(), 7, 32);
  ASSERT_NE(rep, nullptr);
  auto* face = dynamic_cast<Vek3DFaceGP*>(static_cast<VekSurfacicRep*>(rep)->GetPrimitive(1));
  ASSERT_NE(face, nullptr);
  for (int v = 0; v < 3; ++v) {
    // The edges from vertex 0 run along +x and +y, so the normal is exactly (0, 0, 1).
    EXPECT_EQ(face->GetNormals()[v * 3], 0.0f);
    EXPECT_EQ(face->GetNormals()[v * 3 + 2], 1.0f);
  }
  rep->Release();
  // Without the sphere line the centre is the origin and the radius sqrt(2) * 3e38, about 4.2e38,
  // which no float holds.
  EXPECT_EQ(VekReadKvx(Write("unbounded.kvx", "kvx 1\n" + triangle).c_str(), 7, 32), nullptr);
  EXPECT_EQ(VekParseKvx("kvx 1\n" + triangle), nullptr);
  // The same content read from memory as from the file.
  rep = VekParseKvx(kTetra);
  ASSERT_NE(rep, nullptr);
  EXPECT_FLOAT_EQ(rep->GetBoundingElement().GetRadius(), std::sqrt(3.0f));
  rep->Release();
}
