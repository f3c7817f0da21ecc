#include "toolkit/application.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "toolkit/layout.h"
#include "toolkit/resources.h"

TApplication* Application = nullptr;

// ---- VirtualClock

void VirtualClock::Start(TTimer* timer) {
  Stop(timer);
  running_.push_back({timer, now_, 0, order_++});
}

void VirtualClock::Stop(TTimer* timer) {
  std::erase_if(running_, [timer](const Entry& e) { return e.timer == timer; });
}

void VirtualClock::Advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  for (;;) {
    // The next tick due: earliest time first, then the timer started first.
    auto due = [](const Entry& e) { return e.start + (e.ticks + 1) * e.timer->Interval(); };
    auto next =
        std::min_element(running_.begin(), running_.end(), [&](const Entry& a, const Entry& b) {
          return due(a) != due(b) ? due(a) < due(b) : a.order < b.order;
        });
    if (next == running_.end() || due(*next) > target) break;
    now_ = due(*next);
    ++next->ticks;
    next->timer->Tick();  // may start, stop or re-time any timer
  }
  now_ = target;
}

// ---- TApplication

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
  mainForm_.reset();  // its timers stop on the clock that is still here
  widgetSet_.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::SetWidgetSet(std::unique_ptr<WidgetSet> ws) { widgetSet_ = std::move(ws); }

Clock& TApplication::GetClock() {
  if (widgetSet_) return widgetSet_->GetClock();
  return virtualClock_;
}

void TApplication::Initialize() {
  if (const Resource* icon = Resources::Find("MAINICON"))
    icon_ = TPicture::FromData(icon->data, "ico");
  if (widgetSet_) widgetSet_->Initialize(title_, icon_);
}

void TApplication::BuildForm(TForm& form, const std::string& className) {
  ReadLayout(form, className, Resources::Require(className, "FORMDATA"), form.Handlers());
  form.BindComponents();
  if (widgetSet_) widgetSet_->CreatePeers(form);
  form.Loaded();
}

void TApplication::Run() {
  if (!mainForm_ || terminated_) return;
  mainForm_->SetVisible(true);
  if (mainForm_->ActiveControl && mainForm_->ActiveControl->CanFocus())
    mainForm_->ActiveControl->SetFocus();
  if (!widgetSet_) return;  // with no display the caller drives the clock and the input
  widgetSet_->ShowMainForm(*mainForm_);
  widgetSet_->RunLoop();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (widgetSet_) widgetSet_->QuitLoop();
}

TModalResult TApplication::Box(const std::string& text, bool withCancel) {
  if (widgetSet_) return widgetSet_->MessageBox(title_, text, withCancel);
  ShownBoxes.push_back({title_, text, withCancel});
  return BoxScript ? BoxScript(ShownBoxes.back()) : TModalResult::mrOk;
}

void TApplication::ShowMessage(const std::string& text) { Box(text, false); }

void TApplication::Dispatch(const std::function<void()>& handler) {
  std::string message;
  try {
    handler();
    return;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  if (Box(message, true) == TModalResult::mrCancel) Terminate();
}
