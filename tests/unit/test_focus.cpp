// Keyboard focus as the screen has it: it leaves a control that is disabled or hidden, itself or
// through a parent; Tab walks each parent's tab order, through the panels to their controls; and
// the release of Enter still clicks the default button when the key's handler took the focused
// field away.
#include <functional>

#include "fixture.h"
#include "test_names.h"

namespace {

void ExerciseScreen(TForm1& f) {
  // Hiding Entree and enabling Edit1 lets the answer field take the focus.
  f.Entree->SetVisible(false);
  f.Edit1->SetEnabled(true);
}

class FocusTest : public ProgramTest {
 protected:
  // The window's controls met by pressing Tab (or Shift+Tab) n times, by name.
  static std::vector<std::string> Tabs(TForm1& f, int n, bool forward = true) {
    std::vector<std::string> met;
    for (int i = 0; i < n; ++i) {
      f.UserTabs(forward);
      // Each Tab is recorded by the name of the control that then has the focus, or "(none)".
      met.push_back(f.FocusedControl() ? f.FocusedControl()->Name : "(none)");
    }
    return met;
  }
};

struct LeaveCase {
  const char* what;
  // focus prepares the screen and returns the control to focus. act then changes the screen, and
  // keeps tells whether the focus must survive the change.
  std::function<TWinControl*(TForm1&)> focus;  // gives the focus, returns the control
  std::function<void(TForm1&)> act;
  bool keeps;
};

// In the first four cases the focused control loses enabled or visible state, through itself or
// its panel (Edit2 sits in Entree, BitBtn2 in Fini). In the last two only another control changes.
const LeaveCase kLeaves[] = {
    {"the field disabled", [](TForm1& f) { return ExerciseScreen(f), f.Edit1; },
     [](TForm1& f) { f.Edit1->SetEnabled(false); }, false},
    {"the field hidden", [](TForm1& f) { return ExerciseScreen(f), f.Edit1; },
     [](TForm1& f) { f.Edit1->SetVisible(false); }, false},
    {"its panel hidden", [](TForm1& f) { return f.Edit2; },
     [](TForm1& f) { f.Entree->SetVisible(false); }, false},
    {"its panel disabled", [](TForm1& f) { return f.BitBtn2; },
     [](TForm1& f) { f.Fini->SetEnabled(false); }, false},
    {"another control hidden", [](TForm1& f) { return ExerciseScreen(f), f.Edit1; },
     [](TForm1& f) { f.commence->SetVisible(false); }, true},
    {"another panel disabled", [](TForm1& f) { return f.Edit2; },
     [](TForm1& f) { f.Panel2->SetEnabled(false); }, true},
};

class FocusLeaveTest : public FocusTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(FocusLeaveTest, FocusLeavesAControlDisabledOrHiddenItselfOrThroughAParent) {
  const LeaveCase& c = GetParam();
  TForm1& f = StartProgram();
  // Fini is shown so that BitBtn2 on it can take the focus.
  f.Fini->SetVisible(true);
  TWinControl* control = c.focus(f);
  control->SetFocus();
  ASSERT_TRUE(control->Focused());
  c.act(f);
  // A lost focus goes nowhere: no other control receives it.
  EXPECT_EQ(f.FocusedControl(), c.keeps ? control : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Focus, FocusLeaveTest, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return CaseName(info.param.what); });

struct EnterCase {
  const char* what;
  std::function<void(TForm1&)> onEnter;
  bool clicks;
};

const EnterCase kEnters[] = {
    {"the field disabled", [](TForm1& f) { f.Edit1->SetEnabled(false); }, true},
    {"the field hidden", [](TForm1& f) { f.Edit1->SetVisible(false); }, true},
    {"the field left as it was", [](TForm1&) {}, true},
    {"the focus moved to another control", [](TForm1& f) { f.BitBtn5->SetFocus(); }, false},
};

class EnterReleaseTest : public FocusTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterReleaseTest, EnterReleasedAfterItsHandlerTookTheFieldAwayStillClicksTheDefaultButton) {
  const EnterCase& c = GetParam();
  TForm1& f = StartProgram();
  ExerciseScreen(f);
  f.BitBtn5->SetEnabled(true);
  f.commence->SetVisible(true);
  int clicks = 0;
  // The click handler is replaced by a counter, and Edit1's key handler by one that changes the
  // screen when Enter is pressed.
  f.commence->OnClick = [&](TObject*) { ++clicks; };
  f.Edit1->OnKeyPress = [&](TObject*, char& key) {
    if (key == '\r') c.onEnter(f);
  };
  f.Edit1->SetFocus();
  // UserTypes sends both the press and the release. Only moving the focus to another control stops
  // the release from clicking the default button commence.
  f.UserTypes('\r');
  EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Focus, EnterReleaseTest, ::testing::ValuesIn(kEnters),
                         [](const auto& info) { return CaseName(info.param.what); });

struct TabCase {
  const char* what;
  std::function<void(TForm1&)> screen;
  std::vector<std::string> forward;
};

// Each ring ends with its first control, to show that Tab wraps around. A disabled or hidden
// control such as BitBtn1 is skipped.
const TabCase kTabRings[] = {
    {"the entry panel, JOUER disabled",
     [](TForm1&) {},
     {"Edit2", "Button5", "ComboBox1", "ListBox1", "Edit2"}},
    {"the entry panel, JOUER enabled",
     [](TForm1& f) { f.BitBtn1->SetEnabled(true); },
     {"Edit2", "Button5", "ComboBox1", "BitBtn1", "ListBox1", "Edit2"}},
    {"the ready screen",
     [](TForm1& f) {
       ExerciseScreen(f);
       f.commence->SetVisible(true);
     },
     {"Edit1", "commence", "Edit1"}},
    {"a question open",
     [](TForm1& f) {
       ExerciseScreen(f);
       f.BitBtn5->SetEnabled(true);
     },
     {"Edit1", "BitBtn5", "Edit1"}},
    {"the end panel",
     [](TForm1& f) {
       f.Entree->SetVisible(false);
       f.Fini->SetVisible(true);
     },
     {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn2"}},
};

class TabOrderTest : public FocusTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, TabFollowsTheTabOrderOfEachScreenAndPassesThroughPanels) {
  const TabCase& c = GetParam();
  TForm1& f = StartProgram();
  ASSERT_TRUE(f.Panel2->Focused()) << "the first focus is the layout's active control";
  c.screen(f);
  EXPECT_EQ(Tabs(f, static_cast<int>(c.forward.size())), c.forward);
  // Shift+Tab walks the same ring backwards.
  std::vector<std::string> backward(c.forward.rbegin() + 1, c.forward.rend());
  backward.push_back(backward.front());
  EXPECT_EQ(Tabs(f, static_cast<int>(backward.size()), false), backward);
}

INSTANTIATE_TEST_SUITE_P(Focus, TabOrderTest, ::testing::ValuesIn(kTabRings),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(FocusTest, TabWithNothingToFocusLeavesTheFocusNowhere) {
  TForm1& f = StartProgram();
  // Hiding Entree leaves the focus on Panel2 with no enabled control to move to. Tab then leaves
  // no control focused at all, not even the panel.
  f.Entree->SetVisible(false);  // the exercise screen before any game: nothing enabled to type into
  EXPECT_EQ(f.FocusedControl(), f.Panel2);
  EXPECT_EQ(Tabs(f, 2), (std::vector<std::string>{"(none)", "(none)"}));
}

}  // namespace
