// The component layer's own behaviour that the program relies on, run on the real window with
// no display: child layout, default button, timers, change events, focus, the error box.
#include "fixture.h"

namespace {

class ToolkitTest : public ProgramTest {};

TEST_F(ToolkitTest, Panel3CentresOneBoxAndFillsWithTwo) {
  TForm1& f = StartProgram();
  EXPECT_EQ(f.Image1->Left(), 5);
  EXPECT_EQ(f.Image3->Left(), 330);
  EXPECT_EQ(f.Image1->Top(), 5);

  struct Case {
    bool first, second;
    int left;
  };
  for (auto [first, second, left] : {Case{true, false, 167}, Case{false, true, 167}}) {
    f.Image1->SetVisible(first);
    f.Image3->SetVisible(second);
    TImage* shown = first ? f.Image1 : f.Image3;
    // Centred: the margins on both sides differ by at most a pixel.
    const int right = f.Panel3->Width() - (shown->Left() + shown->Width());
    EXPECT_EQ(shown->Left(), left);
    EXPECT_LE(std::abs(right - shown->Left()), 1);
    EXPECT_EQ(shown->Top(), 5);
    EXPECT_EQ(shown->Width(), 320);  // never resized by the layout
  }
  // A box that leaves the panel and comes back takes its place again.
  f.Image1->SetParent(&f);
  f.Image1->SetParent(f.Panel3);
  f.Image3->SetParent(&f);
  f.Image3->SetParent(f.Panel3);
  f.Image1->SetVisible(true);
  f.Image3->SetVisible(true);
  EXPECT_EQ(f.Image1->Left(), 5);
  EXPECT_EQ(f.Image3->Left(), 330);
}

TEST_F(ToolkitTest, EnterGoesToTheFieldThenItsReleaseClicksTheDefaultButton) {
  TForm1& f = StartProgram();
  std::vector<std::string> log;
  f.Edit1->OnKeyPress = [&](TObject*, char& k) { log.push_back(k == '\r' ? "key:enter" : "key"); };
  f.commence->OnClick = [&](TObject*) { log.push_back("click"); };
  f.Entree->SetVisible(false);
  f.Edit1->SetEnabled(true);
  f.Edit1->SetFocus();

  struct Case {
    bool visible, enabled;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, true, {"key:enter", "click"}},
      {false, true, {"key:enter"}},
      {true, false, {"key:enter"}},
  };
  for (const Case& c : cases) {
    log.clear();
    f.commence->SetVisible(c.visible);
    f.commence->SetEnabled(c.enabled);
    EXPECT_EQ(f.KeyPress('\r'), '\r');
    EXPECT_EQ(log, std::vector<std::string>{"key:enter"}) << "the press clicks nothing";
    f.KeyRelease('\r');
    EXPECT_EQ(log, c.expected);
  }

  // Released in another control than the one it was pressed in: no click.
  log.clear();
  f.commence->SetVisible(true);
  f.commence->SetEnabled(true);
  f.KeyPress('\r');
  f.Panel2->SetFocus();
  f.KeyRelease('\r');
  EXPECT_EQ(log, std::vector<std::string>{"key:enter"});
  // Another key's release clicks nothing either.
  log.clear();
  f.Edit1->SetFocus();
  f.UserTypes('5');
  EXPECT_EQ(log, std::vector<std::string>{"key"});
}

TEST_F(ToolkitTest, FieldTypingFollowsTheKeyHandlerAndTheLimits) {
  TForm1& f = StartProgram();
  f.Entree->SetVisible(false);
  f.Edit1->SetEnabled(true);
  f.Edit1->SetFocus();
  f.Edit1->SetText("");
  f.Edit1->OnKeyPress = [](TObject*, char& k) {
    if (k == 'x') k = 0;  // cancelled
  };
  for (char k : std::string("1x2345")) f.UserTypes(k);
  EXPECT_EQ(f.Edit1->Text(), "123");  // 3 characters at most
  f.UserTypes('\b');
  EXPECT_EQ(f.Edit1->Text(), "12");
  f.Edit1->SetEnabled(false);
  f.UserTypes('7');
  EXPECT_EQ(f.Edit1->Text(), "12") << "a disabled field takes no typing";
}

TEST_F(ToolkitTest, TimerWritesOfTheSameValueChangeNothing) {
  TForm1& f = StartProgram();
  std::vector<std::int64_t> ticks;
  f.Timer3->OnTimer = [&](TObject*) { ticks.push_back(App().GetClock().NowMs()); };
  const std::int64_t t0 = App().GetClock().NowMs();
  f.Timer3->SetInterval(100);
  f.Timer3->SetEnabled(true);
  Advance(50);
  f.Timer3->SetInterval(100);  // same value: the period runs on
  f.Timer3->SetEnabled(true);
  Advance(60);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0] - t0, 100);
  Advance(20);                 // now at 130
  f.Timer3->SetInterval(400);  // a real change: a full new period from here
  Advance(399);
  EXPECT_EQ(ticks.size(), 1u);
  Advance(1);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[1] - t0, 530);
  f.Timer3->SetEnabled(false);
  Advance(2000);
  EXPECT_EQ(ticks.size(), 2u);
  // Ticks land at start + k × interval: no drift over a long run.
  f.Timer3->SetInterval(700);
  const std::int64_t t1 = App().GetClock().NowMs();
  f.Timer3->SetEnabled(true);
  Advance(70000);
  ASSERT_EQ(ticks.size(), 102u);
  EXPECT_EQ(ticks.back() - t1, 70000);
}

TEST_F(ToolkitTest, ComboChangeEventOnlyForTheUsersChanges) {
  TForm1& f = StartProgram();
  std::vector<std::string> seen;
  f.ComboBox1->OnChange = [&](TObject*) { seen.push_back(f.ComboBox1->Text()); };
  f.ComboBox1->ItemsAdd("Zoé");
  f.ComboBox1->ItemsAdd("Anna");
  f.Toutdebut();  // clears, sets the text, sorts: the program's own changes
  f.ComboBox1->SetText("x");
  f.ComboBox1->SetSorted(true);
  EXPECT_TRUE(seen.empty());
  f.ComboBox1->ItemsAdd("Bob");
  f.ComboBox1->UserPicks(0);
  f.ComboBox1->UserEdits("Bo");
  EXPECT_EQ(seen, (std::vector<std::string>{"Bob", "Bo"}));
}

TEST_F(ToolkitTest, ExceptionFromAHandlerReachesTheErrorBox) {
  TForm1& f = StartProgram();
  bool after = false;
  f.BitBtn2->OnClick = [&](TObject*) {
    throw std::runtime_error("Unable to open file \"x\"");
    after = true;
  };
  f.BitBtn2->Click();
  ASSERT_EQ(Headless().ShownBoxes.size(), 1u);
  EXPECT_EQ(Headless().ShownBoxes[0].title, "Velmira");
  EXPECT_EQ(Headless().ShownBoxes[0].text, "Unable to open file \"x\"");
  EXPECT_TRUE(Headless().ShownBoxes[0].withCancel);
  EXPECT_FALSE(after);
  EXPECT_FALSE(App().Terminated()) << "OK returns to the loop";

  Headless().BoxScript = [](const HeadlessWidgetSet::ShownBox&) { return TModalResult::mrCancel; };
  f.BitBtn2->Click();
  EXPECT_TRUE(App().Terminated()) << "Cancel ends the program";
}

TEST_F(ToolkitTest, ResizeMovesOnlyTheBackgroundShape) {
  TForm1& f = StartProgram();
  EXPECT_EQ(f.Shape2->Width(), 900);
  EXPECT_EQ(f.Shape2->Height(), 678);
  f.UserResizes(1000, 700);
  EXPECT_EQ(f.Shape2->Left(), 0);
  EXPECT_EQ(f.Shape2->Top(), 0);
  EXPECT_EQ(f.Shape2->Width(), 1000);
  EXPECT_EQ(f.Shape2->Height(), 725);
  EXPECT_EQ(f.Entree->Left(), 8);
  EXPECT_EQ(f.Entree->Width(), 880);
  EXPECT_EQ(f.Panel1->Left(), 745);
}

TEST_F(ToolkitTest, FocusNeedsAVisibleEnabledControlOnTheWindow) {
  TForm1& f = StartProgram();
  EXPECT_TRUE(f.Panel2->Focused()) << "the active control has the focus once shown";
  EXPECT_FALSE(f.Edit1->CanFocus());  // disabled
  EXPECT_THROW(f.Edit1->SetFocus(), std::runtime_error);
  f.Edit1->SetEnabled(true);
  EXPECT_TRUE(f.Edit1->CanFocus());
  // Visible and enabled itself is not enough: every parent up to the window must be too.
  ASSERT_TRUE(f.Panel3->CanFocus());
  f.Panel2->SetVisible(false);
  EXPECT_FALSE(f.Panel3->CanFocus()) << "its parent is hidden";
  f.Panel2->SetVisible(true);
  f.Panel2->SetEnabled(false);
  EXPECT_FALSE(f.Panel3->CanFocus()) << "its parent is disabled";
  f.Panel2->SetEnabled(true);
  // A control that is on no window cannot take the focus, however visible and enabled.
  ASSERT_TRUE(f.Edit2->CanFocus());
  f.Edit2->SetParent(nullptr);
  EXPECT_TRUE(f.Edit2->Visible() && f.Edit2->Enabled());
  EXPECT_FALSE(f.Edit2->CanFocus());
  EXPECT_THROW(f.Edit2->SetFocus(), std::runtime_error);
  f.Edit2->SetParent(f.Entree);
}

}  // namespace
