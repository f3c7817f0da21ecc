#include "toolkit/headless/widgetset.h"

#include <memory>

#include "toolkit/form.h"

namespace {

// As GTK does, the window drops its focus when the focused control, or a parent of it, is
// disabled or hidden; it then has no focus until a control takes it.
class HeadlessPeer : public ControlPeer {
 public:
  explicit HeadlessPeer(TControl& c) : control_(c) {}
  void Update(Change what) override {
    if (what != Change::Visible && what != Change::Enabled) return;
    TForm* form = control_.OwnerForm;
    TWinControl* focused = form ? form->FocusedControl() : nullptr;
    if (focused && !focused->ShowingAndEnabled()) form->FocusChanged(nullptr);
  }

 private:
  TControl& control_;
};

}  // namespace

void HeadlessWidgetSet::CreatePeers(TForm& form) {
  for (const auto& component : form.Components())
    if (auto* c = dynamic_cast<TControl*>(component.get()))
      c->Peer = std::make_unique<HeadlessPeer>(*c);
}
