// The standard controls: labels, fields, the combo box, the list box and buttons.
#pragma once

#include <memory>
#include <string>

#include "toolkit/control.h"
#include "toolkit/strings.h"

class TCanvas;

class TLabel : public TControl {
 public:
  TLabel();
  ~TLabel() override;
  const char* ClassName() const override { return "TLabel"; }
  bool AutoSize = true;     // width and height follow the caption
  bool Transparent = true;  // no background of its own
  void SetCaption(const std::string& text) override;
  // Fits the size to the caption when AutoSize is on.
  void AdjustSize();
  // A drawing surface of the label's size that keeps what was drawn on it.
  TCanvas& Canvas();
  void Loaded() override { AdjustSize(); }

 private:
  std::unique_ptr<TCanvas> canvas_;
};

class TEdit : public TWinControl {
 public:
  TEdit();
  const char* ClassName() const override { return "TEdit"; }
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
  TComboBox();
  const char* ClassName() const override { return "TComboBox"; }
  TStrings Items;
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& t) { SetCaption(t); }
  void ItemsClear() { Items.Clear(); }
  void ItemsAdd(const std::string& s) { Items.Add(s); }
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
  TListBox() : Items(*this) {}
  const char* ClassName() const override { return "TListBox"; }
  TStrings Items;
  void ItemsClear() { Items.Clear(); }
  void ItemsAdd(const std::string& s) { Items.Add(s); }
  int ItemsCount() const { return Items.Count(); }
  const std::string& Item(int index) const { return Items[index]; }
};

class TButtonControl : public TWinControl {
 public:
  TButtonControl();
  TNotifyEvent OnClick;
  bool Default = false;
  // The user's click: runs OnClick when the button is enabled.
  void Click();
};
class TButton : public TButtonControl {
 public:
  const char* ClassName() const override { return "TButton"; }
};
class TBitBtn : public TButtonControl {
 public:
  const char* ClassName() const override { return "TBitBtn"; }
};
