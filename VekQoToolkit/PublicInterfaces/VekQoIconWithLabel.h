#pragma once
// An icon (an image or a model file), a one-line title and a flat background
// plate, laid out in one of four styles. The three parts are child
// manipulators made on demand under fixed names and left out of this
// widget's area: the title ("TitleManipulatorKey", a VekQoLabel), the
// content and the background ("GraphicalContentManipulatorKey",
// "backgroundManipulatorKey", rep manipulators holding one rep under their
// own name). Every change of content, size, colour or visibility lays the
// current style out again; the widget's own area is a slab in front of it.
#include "VekQoManipulator.h"

class VekQoLabel;
class VekQoRepManipulator;

class VekQoIconWithLabel : public VekQoManipulator {
  VekDeclareClass;
  // 1 icon left of the title, 2 icon above the centred title, 3 icon only,
  // 4 icon above the title with the plate behind the title only.
  enum UIStyle : int { Horizontal = 1, Vertical = 2, IconOnly = 3, IconOnTop = 4 };
  // 1 hangs from the origin to the right and down; 2 centred on the origin.
  enum UIAlignment : int { TopLeft = 1, Centered = 2 };
  enum GraphicalContentType : int { NoContent = 0, KvxContent = 2, ImageContent = 3 };

  VekQoIconWithLabel(const UIStyle& style, const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoIconWithLabel() override;

  HRESULT SetAlignment(const UIAlignment& alignment, unsigned char update);
  UIAlignment Alignment() const { return _alignment; }
  void SetTitle(const VekUnicodeString& title);
  VekUnicodeString Title() const { return _title; }
  HRESULT SetTitleColor(const int& r, const int& g, const int& b, const int& a);
  HRESULT SetTitleHeight(const float& height);
  float TitleHeight() const { return _titleHeight; }
  HRESULT SetTitleVisibility(const unsigned char& visible);
  unsigned char TitleVisibility() const;
  // The kind is fixed once a type other than 0 is set.
  HRESULT SetGraphicalContent(GraphicalContentType type, const VekUnicodeString& path);
  HRESULT SetGraphicalContentDim(const int& width, const int& height, const int& depth);
  HRESULT GetGraphicalContentDim(int& width, int& height, int& depth) const;
  HRESULT SetGraphicalContentTransparency(float transparency);
  float GraphicalContentTransparency() const { return _transparency; }
  HRESULT SetGraphicalContentViewMode(const int& mode);
  HRESULT SetGraphicalContentVisibility(const unsigned char& visible);
  unsigned char GraphicalContentVisibility() const;
  HRESULT SetBackgroundColor(const int& r, const int& g, const int& b, const int& a);
  HRESULT SetBackgroundVisibility(const unsigned char& visible);
  unsigned char BackgroundVisibility() const;
  // Values not above 0 mean no minimum.
  HRESULT SetMinDim(const double& width, const double& height);
  HRESULT SetMinWidth(const double& width);

  void OnTitleGeomAreaUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);

protected:
  virtual HRESULT UpdateLayout();
  virtual HRESULT UpdateLayoutForHorizontalStyle();
  virtual HRESULT UpdateLayoutForVerticalStyle();
  virtual HRESULT UpdateLayoutForIconOnlyStyle();
  virtual HRESULT UpdateLayoutForIconOnTopStyle();

  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

  HRESULT SetStyle(const UIStyle& style);
  HRESULT GetTitleColor(int& r, int& g, int& b, int& a) const;
  HRESULT GetBackgroundColor(int& r, int& g, int& b, int& a) const;
  HRESULT GetDefaultGraphicalContentDim(int& w, int& h, int& d) const;
  VekUnicodeString GetGraphicalContentPath() const { return _contentPath; }
  GraphicalContentType GetGraphicalContentType() const { return _contentType; }
  VekQoLabel* TitleManip(unsigned char update, unsigned char create);
  VekQoRepManipulator* GraphicalContentManip(unsigned char update, unsigned char create);
  VekQoRepManipulator* BackgroundManip(unsigned char update, unsigned char create);
  HRESULT UpdateBackgroundBox(const VekQoBox& box);

private:
  // The common layout of styles 1, 2 and 4.
  HRESULT LayoutStacked(UIStyle style);
  // Mode 3, this widget as command father, out of its area, added and displayed;
  // the creation reference goes to the child list. False, the child released,
  // when the list refuses it.
  bool Adopt(VekQoManipulator* child);
  void ListenTo(VekQoManipulator* child);
  VekQoBox ContentCube() const;
  double ContentSide() const;

  UIStyle _style = UIStyle(0);
  UIAlignment _alignment = TopLeft;
  VekUnicodeString _title;
  int _titleColor[4] = {255, 255, 255, 255};
  float _titleHeight = 12.0f;
  GraphicalContentType _contentType = NoContent;
  VekUnicodeString _contentPath;
  int _viewMode = 8;
  float _transparency = 0.0f;
  int _contentDim[3] = {-1, -1, -1};
  int _backgroundColor[4] = {20, 20, 20, 255};
  double _minWidth = -1.0, _minHeight = -1.0;
  // A layout in progress starts no other: the children's area events it causes end here.
  unsigned char _layingOut = 0;
};
