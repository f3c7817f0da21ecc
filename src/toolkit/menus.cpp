#include "toolkit/menus.h"

void TMenuItem::Click() {
  if (OnClick) Dispatch([this] { OnClick(this); });
}
