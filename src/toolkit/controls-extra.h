// The additional controls: panels with their child layout, picture boxes and shapes.
#pragma once

#include <string>

#include "toolkit/control.h"
#include "toolkit/picture.h"

// One row of children laid out left to right with equal gaps, the spare room spread over the gaps.
struct TChildLayout {
  bool Enabled = false;
  int LeftRightSpacing = 0, TopBottomSpacing = 0;
  int HorizontalSpacing = 0;
};

class TPanel : public TWinControl {
 public:
  TPanel();
  const char* ClassName() const override { return "TPanel"; }
  TChildLayout ChildSizing;
  int BevelWidth = 1;
  void Realign() override;

 protected:
  void BoundsChanged() override { Realign(); }

 private:
  bool realigning_ = false;
};

class TImage : public TControl {
 public:
  TImage();
  const char* ClassName() const override { return "TImage"; }
  const TPicture& Picture() const { return picture_; }
  void SetPicture(TPicture p);
  // Replaces the picture by the named resource; on failure the picture stays as it was.
  void LoadFromResourceName(const std::string& name);

 private:
  TPicture picture_;
};

class TShape : public TControl {
 public:
  TShape();
  const char* ClassName() const override { return "TShape"; }
  TColor BrushColor = clWhite;
  TColor PenColor = clBlack;
  int PenWidth = 1;
};
