// The component model: every window component holds its own state, and a property write is all
// that a handler needs. Each control has a peer from the widget set that mirrors the state on
// screen (or, with no display, keeps what a screen would do).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/properties.h"
#include "toolkit/types.h"

class TWinControl;
class TForm;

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

  // The kind's name, as a layout gives it.
  virtual const char* ClassName() const = 0;
  // What a layout may set on the component, in the order it is applied.
  const PropertyList& Properties() const { return properties_; }
  // While its layout is read, a component defers what depends on several properties (a label's
  // size follows its caption only once its AutoSize is known); Loaded runs once all are read.
  bool Loading = false;
  virtual void Loaded() {}

 protected:
  PropertyList properties_;
  // Runs an event handler through the application, which shows what escapes it in the error box.
  void Dispatch(const std::function<void()>& handler);
};

class TControl : public TComponent {
 public:
  TControl();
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
  TWinControl();
  const std::vector<TControl*>& Controls() const { return children_; }

  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  // Whether Tab stops at it; a container clears it and passes the focus on to its controls.
  bool TabStop = true;
  // The child controls that can hold the focus, in their tab order; equal orders keep their
  // creation order, and those with none come last.
  std::vector<TWinControl*> TabOrderedControls() const;

  // Key typed while this control has the focus; the handler may replace or cancel it (code 0).
  TKeyPressEvent OnKeyPress;

  // Lays out the children again; only panels with a child layout do anything.
  virtual void Realign() {}
  void Loaded() override { Realign(); }

 private:
  friend class TControl;
  std::vector<TControl*> children_;
};
