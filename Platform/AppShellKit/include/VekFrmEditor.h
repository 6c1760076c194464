#pragma once
// The editor of the document shown, and its model frame: the transformation
// from the model's (local) coordinates to the world's. There is no current
// editor until one is set (SetCurrentEditor holds a reference to it, null
// clears it). A new editor's model matrix is the identity.
//
// Its default command is the command-header id the editor falls back to when
// no other command runs; a new editor has none (empty).
#include "VekBaseUnknown.h"
#include "VekMathTransformation.h"
#include "VekString.h"

class VekFrmEditor : public VekBaseUnknown {
  VekDeclareClass;
  VekFrmEditor() = default;
  ~VekFrmEditor() override = default;
  VekFrmEditor(const VekFrmEditor&) = delete;
  VekFrmEditor& operator=(const VekFrmEditor&) = delete;

  // Borrowed; null when none.
  static VekFrmEditor* GetCurrentEditor();
  static void SetCurrentEditor(VekFrmEditor* editor);

  const VekMathTransformation& GetModelMatrix() const { return _model; }
  void SetModelMatrix(const VekMathTransformation& model) { _model = model; }

  const VekString& GetDefaultCommand() const { return _defaultCommand; }
  void SetDefaultCommand(const VekString& headerId) { _defaultCommand = headerId; }
  void UnsetDefaultCommand() { _defaultCommand = VekString(); }

private:
  VekMathTransformation _model;
  VekString _defaultCommand;
};
