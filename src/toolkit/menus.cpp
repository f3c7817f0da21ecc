/*
 * Menu items attach themselves to the main menu or to an earlier item when their Parent property
 * is read, so the order of groups in the layout gives the order of items; the main menu registers
 * itself on its form when loaded.
 */
#include "toolkit/menus.h"

#include "toolkit/form.h"

TMenuItem::TMenuItem() {
  // An item goes into the menu bar or into the menu of another item.
  properties_.Declare("Parent", [this](PropertyValue& v) {
    TComponent* parent = v.Component();
    if (auto* menu = dynamic_cast<TMainMenu*>(parent))
      menu->Items.push_back(this);
    else if (auto* up = dynamic_cast<TMenuItem*>(parent))
      up->Items.push_back(this);
    else
      v.Fail("menu parent " + v.String() + " is no menu read before it");
  });
  properties_.Declare("Caption", [this](PropertyValue& v) { Caption = v.String(); });
  properties_.Declare("Bitmap", [this](PropertyValue& v) { Bitmap = v.Picture(); });
  properties_.Declare("OnClick", [this](PropertyValue& v) { OnClick = v.NotifyHandler(); });
}

void TMenuItem::Click() {
  if (OnClick) Dispatch([this] { OnClick(this); });
}

void TMainMenu::Loaded() {
  if (OwnerForm) OwnerForm->Menu = this;
}
