/*
 * Keeps the current editor in one global, referencing the new one before releasing the old, so
 * setting the same editor again keeps it alive.
 */
#include "VekFrmEditor.h"

VekImplementClass(VekFrmEditor, VekBaseUnknown)

namespace {
VekFrmEditor* g_currentEditor = nullptr;
}

VekFrmEditor* VekFrmEditor::GetCurrentEditor() { return g_currentEditor; }

void VekFrmEditor::SetCurrentEditor(VekFrmEditor* editor) {
  if (editor) editor->AddRef();
  VekFrmEditor* old = g_currentEditor;
  g_currentEditor = editor;
  if (old) old->Release();
}
