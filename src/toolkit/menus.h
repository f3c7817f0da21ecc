// The main menu and its items.
#pragma once

#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/picture.h"

class TMenuItem : public TComponent {
 public:
  std::string Caption;
  std::vector<TMenuItem*> Items;
  TPicture Bitmap;
  TNotifyEvent OnClick;
  void Click();
};

class TMainMenu : public TComponent {
 public:
  std::vector<TMenuItem*> Items;
};
