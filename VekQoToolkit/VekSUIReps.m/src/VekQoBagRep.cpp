/*
 * Keeps child reps under names, with the visibility and colour last set for each. The model is a
 * dictionary of records, one dictionary per name, made on first use; the child list does the
 * drawing, while the records serve for lookup. The operations on a named rep find it through Rep
 * and change both the rep and its record, so the two have to be kept in step.
 */
#include "VekQoBagRep.h"

#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekSUIKvxRep.h"
#include "VekSUIRepPattern.h"

VekQoImplementClass(VekQoBagRep, 1, Vek3DFinalBagRep, "VekNull")

namespace {
const VekUnicodeString kName("Name");
const VekUnicodeString kVisibility("Visibility");
const VekUnicodeString kColor("Color");
const VekUnicodeString kRep("Rep");
}  // namespace

VekQoBagRep::VekQoBagRep(const VekUnicodeString& name) : _name(name) {}

VekQoBagRep::~VekQoBagRep() { EmptyModel(); }

VekQoDictionary* VekQoBagRep::Model() {
  if (!_model) _model = new (std::nothrow) VekQoDictionary();
  return _model;
}

VekQoDictionary* VekQoBagRep::Model(const VekUnicodeString& name) {
  VekQoDictionary* model = Model();
  if (!model) return nullptr;
  VekQoDictionary* record = nullptr;
  // Finds the record or makes it: a mere question about an unknown name, as from Rep, also leaves
  // a record, one with no "Rep" entry.
  if (SUCCEEDED(model->GetParam(name, record)) && record) return record;
  record = new (std::nothrow) VekQoDictionary();
  if (!record) return nullptr;
  // The -1 in first place marks a rep that has not been given a colour.
  static const int kNoColour[4] = {-1, 0, 0, 0};
  record->SetParam(kName, name);
  record->SetParam(kVisibility, 1);
  record->SetParam(kColor, 4, kNoColour);
  model->SetParam(name, record);
  // The local reference is given up once the model has the record. Reading it back then returns
  // what the model really holds, or null if it was not stored.
  record->Release();
  record = nullptr;
  model->GetParam(name, record);
  return record;
}

void VekQoBagRep::EmptyModel() {
  if (!_model) return;
  // Emptied before the release, so the records go even if someone else still holds the dictionary.
  _model->RemoveAllParamsValue();
  _model->Release();
  _model = nullptr;
}

HRESULT VekQoBagRep::Add(const VekUnicodeString& name, Vek3DBagRep* rep) {
  if (!rep) return E_FAIL;
  AddChild(rep);
  VekQoDictionary* record = Model(name);
  if (!record) return E_FAIL;
  return record->SetParam(kRep, rep);
}

HRESULT VekQoBagRep::AddKvx(const VekUnicodeString& name, const VekUnicodeString& path) {
  // A name that already has a rep is refused, so AddKvx never replaces one.
  if (Rep(name)) return E_FAIL;
  auto* model = new (std::nothrow) VekSUIKvxRep(VekUnicodeString(path));
  if (!model) return E_FAIL;
  return Add(name, model);
}

Vek3DBagRep* VekQoBagRep::Rep(const VekUnicodeString& name) {
  VekQoDictionary* record = Model(name);
  Vek3DBagRep* rep = nullptr;
  if (!record || FAILED(record->GetParam(kRep, rep))) return nullptr;
  return rep;
}

Vek3DRep* VekQoBagRep::KvxRep(const VekUnicodeString& name) {
  Vek3DBagRep* rep = Rep(name);
  // Add takes any bag rep, so the class is checked before the cast; other kinds give null.
  if (!rep || !rep->IsAKindOf(VekSUIKvxRep::ClassName())) return nullptr;
  return static_cast<VekSUIKvxRep*>(rep)->KvxRep();
}

HRESULT VekQoBagRep::Remove(const VekUnicodeString& name, const unsigned char& destroy) {
  // Fetched first, because the rep can't be found by name once its record is removed.
  Vek3DBagRep* rep = Rep(name);
  if (!rep) return E_FAIL;
  const HRESULT hr = Model()->RemoveParamValue(name);
  RemoveChild(rep);
  if (destroy) rep->Destroy();
  return hr;
}

HRESULT VekQoBagRep::RemoveAll(const unsigned char& destroy) {
  VekQoDictionary* model = Model();
  if (!model) return S_OK;
  // A list of its own, since Remove takes entries out of the model during the loop.
  const VekListValVekUnicodeString names = model->ParamList();
  for (int i = 1; i <= names.Size(); ++i) Remove(names[i], destroy);
  return S_OK;
}

void VekQoBagRep::ApplyColour(Vek3DBagRep& rep, unsigned int colourWord, int alpha) {
  VekGraphicAttributeSet set = rep.GetGraphicAttributeSet();
  set.SetColorWord(colourWord);
  // Transparent for an alpha of 0 to 254 only: read unsigned, a negative alpha is opaque.
  const bool transparent = static_cast<unsigned int>(alpha) < 255u;
  // The low 24 bits are kept and the top byte is filled: 0x12345678 becomes 0xFF345678. The
  // transparency bit is set or cleared afterwards, so the mask can't undo it.
  std::uint32_t flags = (set.GetFlagWord() & 0x00FFFFFFu) | 0xFF000000u;
  flags = transparent ? flags | VekSUIRepPattern::TransparencyBit : flags & ~VekSUIRepPattern::TransparencyBit;
  set.SetFlagWord(flags);
  rep.SetInheritanceMode(0x1004);
  rep.SetTransparentMode(transparent ? 1 : 0);
  rep.SetGraphicAttributeSet(set);
}

HRESULT VekQoBagRep::SetColor(const VekUnicodeString& name, const int rgba[4]) {
  Vek3DBagRep* rep = Rep(name);
  if (!rep) return E_FAIL;
  ApplyColour(*rep, VekSUIRepPattern::ColorWord(rgba[0], rgba[1], rgba[2], rgba[3]), rgba[3]);
  Model(name)->SetParam(kColor, 4, rgba);
  return S_OK;
}

HRESULT VekQoBagRep::SetAlpha(const VekUnicodeString& name, const int& alpha) {
  Vek3DBagRep* rep = Rep(name);
  if (!rep) return E_FAIL;
  // Alpha sits in the low byte of the colour word. Masking it off keeps the rep's present colour:
  // 0x10203040 leaves 0x10203000, to which the new alpha is added.
  const std::uint32_t rgb = rep->GetGraphicAttributeSet().GetColorWord() & 0xFFFFFF00u;
  ApplyColour(*rep, rgb | (VekSUIRepPattern::ColorWord(0, 0, 0, alpha) & 0xFFu), alpha);
  VekQoDictionary* record = Model(name);
  // Only the fourth number changes: a rep without a colour goes from {-1, 0, 0, 0} to {-1, 0, 0,
  // 128} for alpha 128 and keeps its mark.
  int colour[4] = {0, 0, 0, 0};
  int count = 0;
  record->GetParam(kColor, colour, 4, count);
  colour[3] = alpha;
  record->SetParam(kColor, 4, colour);
  return S_OK;
}

HRESULT VekQoBagRep::SetVisibility(const VekUnicodeString& name, const unsigned char& visible) {
  Vek3DBagRep* rep = Rep(name);
  if (!rep) return E_FAIL;
  // Only exactly 1 gives show mode 0. A value such as 2 gives mode 1, like 0, though the record
  // keeps the 2.
  rep->SetShowMode(visible == 1 ? 0 : 1, 1);
  Model(name)->SetParam(kVisibility, static_cast<int>(visible));
  return S_OK;
}

HRESULT VekQoBagRep::SetVisibility(const unsigned char& visible) {
  // Acts on the bag itself; the records of the named reps keep their own visibility.
  SetShowMode(visible == 1 ? 0 : 1, 0);
  return S_OK;
}
