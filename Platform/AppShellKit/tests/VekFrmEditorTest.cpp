/*
 * Exercises the current editor shared through static calls, and the default command kept on an
 * editor object, checking lifetime by reference counts and a live-object count.
 */
#include <gtest/gtest.h>

#include "VekFrmEditor.h"

TEST(VekFrmEditor, CurrentEditorIsHeldUntilCleared) {
  EXPECT_EQ(VekFrmEditor::GetCurrentEditor(), nullptr);  // none by default
  // Taken before the editor exists, so the closing comparison fails if a reference to it leaks.
  long before = VekBaseUnknown::LiveObjectCount();
  auto* editor = new VekFrmEditor();
  EXPECT_EQ(editor->GetModelMatrix(), VekMathTransformation());
  VekFrmEditor::SetCurrentEditor(editor);
  // Gives up the creator's reference, leaving the current-editor slot to keep the object alive.
  editor->Release();
  ASSERT_EQ(VekFrmEditor::GetCurrentEditor(), editor);  // still alive: the current editor holds it
  editor->SetModelMatrix(VekMathTransformation(VekMathVector(1, 2, 3)));
  EXPECT_EQ(VekFrmEditor::GetCurrentEditor()->GetModelMatrix().GetVector(), VekMathVector(1, 2, 3));
  // Drops the last reference, so `editor` dangles from here and must not be used.
  VekFrmEditor::SetCurrentEditor(nullptr);
  EXPECT_EQ(VekFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekFrmEditor, DefaultCommandIsSetReplacedAndUnset) {
  auto* editor = new VekFrmEditor();
  EXPECT_TRUE(editor->GetDefaultCommand().IsNull());  // none at first
  editor->SetDefaultCommand("FirstHdr");
  editor->SetDefaultCommand("SecondHdr");
  EXPECT_EQ(editor->GetDefaultCommand(), VekString("SecondHdr"));
  editor->UnsetDefaultCommand();
  EXPECT_TRUE(editor->GetDefaultCommand().IsNull());
  editor->UnsetDefaultCommand();  // nothing to unset: still none
  EXPECT_TRUE(editor->GetDefaultCommand().IsNull());
  editor->Release();
}
