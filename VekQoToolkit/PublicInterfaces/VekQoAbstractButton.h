#pragma once
// Base of every 3-D button: a control that keeps, for each control state, how
// its title, background and graphical content (an image or a model file)
// look, and draws them through one child, an icon with label named
// "IconWithLabelManipulatorKey", made on demand by the family
// (CreateIconWithLabel). Every change of control state redraws the button.
//
// Per-state entries live in the control's style store: colours, visibilities
// and the content size under the keys "TITLE", "BACKGROUND" and
// "GRAPHICALCONTENT" (see VekQoUIControl), and the content's type, path and
// view mode under "GraphicalContentTypeForState_", "GraphicalContentPathForState_"
// and "GraphicalContentViewModeForState_" followed by the state in decimal.
// Every read falls back through the control's state fallback; state 0 is
// never found. The first drawing runs DescribeUI once, where the families
// write their default looks (over entries of the same key set before).
//
// A button is built sleeping, normal, without having notified anybody; it is
// not creatable by name.
#include "VekQoUIControl.h"
#include "VekString.h"

class VekQoIconWithLabel;

class VekQoAbstractButton : public VekQoUIControl {
  VekDeclareClass;
  // 2 gives the child a centred alignment; any other value the top-left one.
  enum UIAlignment : int { DefaultAlignment = 0, TopLeftAlignment = 1, CenteredAlignment = 2 };
  // 2 a model file (".kvx"), 3 an image file; 1 is handed to the child as it
  // is, any other value as 0. The child draws only 2 and 3.
  enum GraphicalContentType : int { NoContent = 0, OtherContent = 1, KvxContent = 2, ImageContent = 3 };

  VekQoAbstractButton(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoAbstractButton() override;

  // The size entry of "GRAPHICALCONTENT" for the state; the read falls back.
  virtual HRESULT SetGraphicalContentSize(const unsigned int& state, const int& w, const int& h, const int& d);
  virtual HRESULT GetGraphicalContentSize(const unsigned int& state, int& w, int& h, int& d);
  // Hands the current state's entries to the child (UpdateIconWithLabel).
  virtual HRESULT UpdateUI();

protected:
  // The families' default looks; nothing here.
  virtual HRESULT DescribeUI();
  // DescribeUI the first time, then the child (made when missing) takes the
  // entries of the current state; E_FAIL without child.
  virtual HRESULT UpdateIconWithLabel();
  // The child the family draws with, with its creation reference; null here.
  virtual VekQoIconWithLabel* CreateIconWithLabel(const VekUnicodeString& name);

  // E_FAIL without child, else the child's Display / Hide.
  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  // Redraws: UpdateUI's result.
  HRESULT DidSetControlStateInternal(const unsigned int& oldState, const unsigned int& newState) override;

public:
  // The button's area takes the child's layouting box; E_FAIL without child or area.
  HRESULT UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea() override;

  VekUnicodeString Title() const { return _title; }
  // A new text redraws; an equal one changes nothing.
  void SetTitle(const VekUnicodeString& title);
  float TitleHeight() const { return _titleHeight; }
  // S_FALSE when equal, else S_OK; used at the next drawing.
  HRESULT SetTitleHeight(const float& height);

  // The content of one state: E_FAIL, nothing written, when a type other than
  // `type` is found for the state (also through the fallback) or a write
  // fails; else the redraw's result.
  HRESULT SetGraphicalContent(const unsigned int& state, GraphicalContentType type, const VekUnicodeString& path,
                              const int& viewMode);
  // Title and content of the Normal and Selected states from the resource
  // catalog of that name, under the button's resource id key (or its name):
  // "<root><id>.Label", "<id>.Tooltip", "<id>.IconName" and
  // "<id>.IconSelectedName". An icon that holds ".kvx" after its first
  // character is a model, any other an image. E_FAIL when the catalogs give
  // nothing (the id as title and "I_IV_Walk.png" are set all the same) and for
  // an empty catalog name; else the Normal state's result.
  HRESULT SetGraphicalContent(const VekString& resourceFile);

protected:
  UIAlignment Alignment() const { return _alignment; }
  // Used when the child is made; S_OK, nothing redrawn.
  HRESULT SetAlignment(const UIAlignment& alignment);

  // Per-state entries; nothing is redrawn. Getters fall back and answer
  // E_FAIL, outputs untouched, when nothing is found.
  HRESULT SetTitleColor(const unsigned int& state, const int& r, const int& g, const int& b, const int& a);
  HRESULT SetBackgroundColor(const unsigned int& state, const int& r, const int& g, const int& b, const int& a);
  // Only the alpha is drawn, as the content's transparency.
  HRESULT SetGraphicalContentColor(const unsigned int& state, const int& r, const int& g, const int& b,
                                   const int& a);
  HRESULT GetTitleColor(const unsigned int& state, int& r, int& g, int& b, int& a);
  HRESULT GetBackgroundColor(const unsigned int& state, int& r, int& g, int& b, int& a);
  HRESULT GetGraphicalContentColor(const unsigned int& state, int& r, int& g, int& b, int& a);
  HRESULT SetTitleVisibility(const unsigned int& state, const unsigned char& visible);
  HRESULT SetBackgroundVisibility(const unsigned int& state, const unsigned char& visible);
  HRESULT SetGraphicalContentVisibility(const unsigned int& state, const unsigned char& visible);
  // The stored flag; 0 when none is found.
  unsigned char TitleVisibility(const unsigned int& state);
  unsigned char BackgroundVisibility(const unsigned int& state);
  unsigned char GraphicalContentVisibility(const unsigned int& state);
  HRESULT SetGraphicalContentType(const unsigned int& state, const GraphicalContentType& type);
  HRESULT SetGraphicalContentPath(const unsigned int& state, const VekUnicodeString& path);
  HRESULT SetGraphicalContentViewMode(const unsigned int& state, const int& mode);
  HRESULT GetGraphicalContentType(const unsigned int& state, GraphicalContentType& type);
  HRESULT GetGraphicalContentPath(const unsigned int& state, VekUnicodeString& path);
  HRESULT GetGraphicalContentViewMode(const unsigned int& state, int& mode);

  // The child; when missing and create is 1, made by CreateIconWithLabel,
  // added (the child list takes the reference) and put to sleep. Null when
  // there is none or the one made cannot be added. The first flag is not used.
  VekQoIconWithLabel* IconWithLabel(unsigned char update, unsigned char create);

private:
  // The first success of `read` on name + state along the fallback chain.
  template <class T>
  HRESULT FindEntry(const char* prefix, const unsigned int& state, T& value);
  template <class T>
  HRESULT SetEntry(const char* prefix, const unsigned int& state, const T& value);

  UIAlignment _alignment = DefaultAlignment;
  VekUnicodeString _title;
  float _titleHeight = 12.0f;
  unsigned char _described = 0;
};
