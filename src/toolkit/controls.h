// The component model: every window component holds its own state, and a property write is all
// that a handler needs. When a widget set is attached, each control has a peer that mirrors the
// state on screen; without one the same model runs with no display.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/picture.h"
#include "toolkit/types.h"

class TWinControl;
class TForm;
class TCanvas;
class TMenuItem;

// What changed on a control, so that a peer can update just that.
enum class Change {
  Bounds,
  Visible,
  Enabled,
  Caption,
  Color,
  Font,
  Parent,
  Items,
  Picture,
  Canvas,
  Focus
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Update(Change what) = 0;
};

class TComponent : public TObject {
 public:
  std::string Name;
  TForm* OwnerForm = nullptr;
};

class TControl : public TComponent {
 public:
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Visible and enabled itself and through every parent up to its form.
  bool ShowingAndEnabled() const;

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& text);

  TColor Color() const { return color_; }
  void SetColor(TColor c);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& f);
  void SetFontSize(int points);
  // The font in force: its own where set, else the parent's, up to the form's.
  TFont EffectiveFont() const;
  bool ParentFont = true;

  int TabOrder = -1;
  std::string Hint;
  bool ShowHint = false;

  std::unique_ptr<ControlPeer> Peer;
  void Changed(Change what);

 protected:
  virtual void BoundsChanged() {}

 private:
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string caption_;
  TColor color_ = clDefault;
  TFont font_;
};

// A control that holds children. Children keep their insertion order, which is also their
// stacking order from the bottom up.
class TWinControl : public TControl {
 public:
  const std::vector<TControl*>& Controls() const { return children_; }

  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  // Key typed while this control has the focus; the handler may replace or cancel it (code 0).
  TKeyPressEvent OnKeyPress;

  // Lays out the children again; only panels with a child layout do anything.
  virtual void Realign() {}

 private:
  friend class TControl;
  std::vector<TControl*> children_;
};

// Rows of children laid out left to right with equal gaps, the spare room spread over the gaps.
struct TChildLayout {
  bool Enabled = false;
  int LeftRightSpacing = 0, TopBottomSpacing = 0;
  int HorizontalSpacing = 0, VerticalSpacing = 0;
};

class TPanel : public TWinControl {
 public:
  TChildLayout ChildSizing;
  int BevelWidth = 1;
  void Realign() override;

 protected:
  void BoundsChanged() override { Realign(); }

 private:
  bool realigning_ = false;
};

class TLabel : public TControl {
 public:
  TLabel();
  ~TLabel() override;
  bool AutoSize = true;     // width and height follow the caption
  bool Transparent = true;  // no background of its own
  void SetCaption(const std::string& text) override;
  // Fits the size to the caption when AutoSize is on.
  void AdjustSize();
  // A drawing surface of the label's size that keeps what was drawn on it.
  TCanvas& Canvas();

 private:
  std::unique_ptr<TCanvas> canvas_;
};

class TEdit : public TWinControl {
 public:
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& t) { SetCaption(t); }
  int MaxLength = 0;  // 0: no limit, else the most characters it takes
  bool CenterText = false;

  // Runs OnKeyPress and returns the character that the field should insert (0 for none).
  char FilterKey(char key);
  // Edits the text as a field does with a key that passed the filter: Backspace removes the last
  // character, a printable one is appended within MaxLength, control characters insert nothing.
  void Insert(char key);
  // The user's own change of the text through the widget set (typing, pasting).
  void UserSetText(const std::string& t) { SetText(t); }
};

class TComboBox : public TWinControl {
 public:
  std::vector<std::string> Items;
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& t) { SetCaption(t); }
  void ItemsClear();
  void ItemsAdd(const std::string& s);
  // Switching it on sorts the items once; switching it off leaves them as they are.
  void SetSorted(bool on);
  int MaxLength = 0;
  bool AutoComplete = true;

  TNotifyEvent OnChange;
  // The user's own changes: only these raise OnChange, with the new text in place.
  void UserPicks(int index);
  void UserEdits(const std::string& text);

 private:
  bool sorted_ = false;
};

class TListBox : public TWinControl {
 public:
  void ItemsClear();
  void ItemsAdd(const std::string& s);
  int ItemsCount() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

class TImage : public TControl {
 public:
  const TPicture& Picture() const { return picture_; }
  void SetPicture(TPicture p);
  // Replaces the picture by the named resource; on failure the picture stays as it was.
  void LoadFromResourceName(const std::string& name);

 private:
  TPicture picture_;
};

class TButtonControl : public TWinControl {
 public:
  TNotifyEvent OnClick;
  bool Default = false;
  // The user's click: runs OnClick when the button is enabled.
  void Click();
};
class TButton : public TButtonControl {};
class TBitBtn : public TButtonControl {};

class TShape : public TControl {
 public:
  TColor BrushColor = clWhite;
  TColor PenColor = clBlack;
  int PenWidth = 1;
};

class TTimer : public TComponent {
 public:
  TTimer() { enabled_ = false; }
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  // Writing the value it already has changes nothing; a real change restarts the period.
  void SetEnabled(bool on);
  void SetInterval(int ms);
  TNotifyEvent OnTimer;
  void Tick();  // called by the clock

 private:
  void Restart();
  bool enabled_;
  int interval_ = 1000;
};

class TMenuItem : public TComponent {
 public:
  std::string Caption;
  TMenuItem* ParentItem = nullptr;
  std::vector<TMenuItem*> Items;
  TPicture Bitmap;
  TNotifyEvent OnClick;
  void Click();
};

class TMainMenu : public TComponent {
 public:
  std::vector<TMenuItem*> Items;
};
