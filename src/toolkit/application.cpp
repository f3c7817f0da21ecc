/*
 * Takes the application from start to loop. The constructor keeps the widget set and publishes the
 * object through the global Application. Initialize starts font set-up and passes the title and
 * icon to the widget set, so SetTitle must come before it. CreateForm, through BuildForm, then
 * reads the layout and creates the peers, and Run shows the main window and enters the loop.
 */
#include "toolkit/application.h"

#include <exception>

#include "toolkit/fonts.h"
#include "toolkit/layout.h"
#include "toolkit/resources.h"

TApplication* Application = nullptr;

TApplication::TApplication(std::unique_ptr<WidgetSet> widgetSet)
    : widgetSet_(std::move(widgetSet)) {
  if (!widgetSet_) throw std::logic_error("The application needs a widget set");
  Application = this;
}

TApplication::~TApplication() {
  mainForm_.reset();  // its timers stop on the clock that is still here
  widgetSet_.reset();
  // Cleared only while it still points here, so a later application object stays reachable.
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  StartFontSetup();
  if (const Resource* icon = Resources::Find("MAINICON"))
    icon_ = TPicture::FromData(icon->data, "ico");
  widgetSet_->Initialize(title_, icon_);
}

void TApplication::BuildForm(TForm& form, const std::string& className) {
  form.SetApplication(this);
  ReadLayout(form, className, Resources::Require(className, "FORMDATA"), form.Handlers());
  form.BindComponents();
  widgetSet_->CreatePeers(form);
  form.DoCreate();
}

void TApplication::Run() {
  // Run returns at once with no main window, or when Terminate was already called, for example by
  // a handler during CreateForm.
  if (!mainForm_ || terminated_) return;
  mainForm_->SetVisible(true);
  if (mainForm_->ActiveControl && mainForm_->ActiveControl->CanFocus())
    mainForm_->ActiveControl->SetFocus();
  widgetSet_->ShowMainForm(*mainForm_);
  widgetSet_->RunLoop();
}

void TApplication::Terminate() {
  terminated_ = true;
  widgetSet_->QuitLoop();
}

void TApplication::ShowMessage(const std::string& text) {
  widgetSet_->MessageBox(title_, text, false);
}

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
  // Only Cancel ends the program; any other answer, OK included, goes back to the loop.
  if (widgetSet_->MessageBox(title_, message, true) == TModalResult::mrCancel) Terminate();
}
