// The main menu and its items.
#pragma once

#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/picture.h"

class TMenuItem : public TComponent {
 public:
  TMenuItem();
  const char* ClassName() const override { return "TMenuItem"; }
  std::string Caption;
  std::vector<TMenuItem*> Items;
  TPicture Bitmap;
  TNotifyEvent OnClick;
  void Click();
};

// The window's menu bar: its items are the menus.
class TMainMenu : public TComponent {
 public:
  const char* ClassName() const override { return "TMainMenu"; }
  std::vector<TMenuItem*> Items;
  void Loaded() override;
};
