/*
 * Gives the panel, image and shape their layout properties and behaviour. Only the panel lays out
 * children: one row of its visible children, redone whenever it is resized, finishes loading or a
 * child changes.
 */
#include "toolkit/controls-extra.h"

#include <algorithm>
#include <vector>

#include "toolkit/resources.h"

// ---- TPanel

TPanel::TPanel() {
  TabStop = false;  // Tab goes on into its controls
  properties_.Declare("BevelWidth", [this](PropertyValue& v) { BevelWidth = v.Int(); });
  properties_.Declare("ChildSizing.Layout", [this](PropertyValue& v) {
    const std::string layout = v.String();
    // Only this layout name is accepted; reading it also turns the child layout on.
    if (layout != "LeftToRightThenTopToBottom") v.Fail("unknown child layout " + layout);
    ChildSizing.Enabled = true;
  });
  properties_.Declare("ChildSizing.LeftRightSpacing",
                      [this](PropertyValue& v) { ChildSizing.LeftRightSpacing = v.Int(); });
  properties_.Declare("ChildSizing.TopBottomSpacing",
                      [this](PropertyValue& v) { ChildSizing.TopBottomSpacing = v.Int(); });
  properties_.Declare("ChildSizing.HorizontalSpacing",
                      [this](PropertyValue& v) { ChildSizing.HorizontalSpacing = v.Int(); });
}

void TPanel::Realign() {
  // The flag stops re-entry: each SetBounds below calls its parent's Realign, which is this one.
  if (!ChildSizing.Enabled || realigning_) return;
  realigning_ = true;
  std::vector<TControl*> shown;
  for (TControl* c : Controls())
    if (c->Visible()) shown.push_back(c);
  if (!shown.empty()) {
    const int n = static_cast<int>(shown.size());
    int needW = 2 * ChildSizing.LeftRightSpacing + (n - 1) * ChildSizing.HorizontalSpacing;
    int rowH = 0;
    for (TControl* c : shown) {
      needW += c->Width();
      rowH = std::max(rowH, c->Height());
    }
    // The spare room (or the shortfall) is shared by the gaps, the outer margins included.
    const int extraPerGap = (Width() - needW) / (n + 1);
    const int top =
        ChildSizing.TopBottomSpacing + (Height() - 2 * ChildSizing.TopBottomSpacing - rowH) / 2;
    int x = ChildSizing.LeftRightSpacing + extraPerGap;
    for (TControl* c : shown) {
      c->SetBounds(x, top, c->Width(), c->Height());
      x += c->Width() + ChildSizing.HorizontalSpacing + extraPerGap;
    }
  }
  realigning_ = false;
}

// ---- TImage

TImage::TImage() {
  properties_.Declare("Picture", [this](PropertyValue& v) { SetPicture(v.Picture()); });
}

void TImage::SetPicture(TPicture p) {
  picture_ = std::move(p);
  Changed(Change::Picture);
}

void TImage::LoadFromResourceName(const std::string& name) {
  std::string_view data = Resources::Require(name, "PNG");
  SetPicture(TPicture::FromPng(data));  // decoded afresh at every load
}

// ---- TShape

TShape::TShape() {
  properties_.Declare("Brush.Color", [this](PropertyValue& v) { BrushColor = v.Color(); });
  properties_.Declare("Pen.Color", [this](PropertyValue& v) { PenColor = v.Color(); });
  properties_.Declare("Pen.Width", [this](PropertyValue& v) { PenWidth = v.Int(); });
}
