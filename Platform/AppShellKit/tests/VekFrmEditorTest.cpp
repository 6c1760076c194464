#include <gtest/gtest.h>

#include "VekFrmEditor.h"

TEST(VekFrmEditor, CurrentEditorIsHeldUntilCleared) {
  EXPECT_EQ(VekFrmEditor::GetCurrentEditor(), nullptr);  // none by default
  long before = VekBaseUnknown::LiveObjectCount();
  auto* editor = new VekFrmEditor();
  EXPECT_EQ(editor->GetModelMatrix(), VekMathTransformation());
  VekFrmEditor::SetCurrentEditor(editor);
  editor->Release();
  ASSERT_EQ(VekFrmEditor::GetCurrentEditor(), editor);  // still alive: the current editor holds it
  editor->SetModelMatrix(VekMathTransformation(VekMathVector(1, 2, 3)));
  EXPECT_EQ(VekFrmEditor::GetCurrentEditor()->GetModelMatrix().GetVector(), VekMathVector(1, 2, 3));
  VekFrmEditor::SetCurrentEditor(nullptr);
  EXPECT_EQ(VekFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}
