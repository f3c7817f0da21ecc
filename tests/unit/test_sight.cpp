// Which controls can be seen: the window paints what is in sight first and leaves the rest (its
// fonts, its pictures) until it is shown. A control is out of sight when it or a parent is hidden
// or lies wholly under a visible panel stacked above it.
#include <functional>

#include "fixture.h"
#include "test_names.h"
#include "toolkit/gtk2/peer.h"

namespace {

struct SightCase {
  const char* screen;
  std::function<void(TForm1&)> show;
  std::vector<std::string> inSight, outOfSight;
};

const SightCase kScreens[] = {
    {"entryScreen", [](TForm1&) {},
     // the game's controls lie under the entry panel, the picture boxes through their panels
     {"Entree", "Image2", "Edit2", "ComboBox1", "ListBox1"},
     {"Image1", "Image3", "Panel3", "Edit1", "Label1", "BitBtn5", "gauge", "Label3", "Fini"}},
    {"exerciseScreen", [](TForm1& f) { f.Entree->SetVisible(false); },
     {"Image1", "Image3", "Edit1", "Label1", "gauge"},
     {"Image2", "Label3", "commence", "BitBtn2"}},
    {"picturesHidden",
     [](TForm1& f) {
       f.Entree->SetVisible(false);
       f.Panel3->SetVisible(false);
     },
     {"Edit1", "Panel2"},
     {"Image1", "Image3"}},
    {"endPanelOverThePictures",
     [](TForm1& f) {
       f.Entree->SetVisible(false);
       f.Fini->SetVisible(true);
     },
     // the end panel lies over the answer field, and over part of each picture box only
     {"Image1", "Image3", "BitBtn2", "Panel2"},
     {"Edit1"}},
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.screen; }

class SightTest : public ProgramTest, public testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, HiddenOrUnderAPanelIsOutOfSight) {
  TForm1& f = StartProgram();
  GetParam().show(f);
  for (const std::string& name : GetParam().inSight) {
    auto* c = dynamic_cast<TControl*>(f.FindComponent(name));
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(InSight(*c)) << name;
  }
  for (const std::string& name : GetParam().outOfSight) {
    auto* c = dynamic_cast<TControl*>(f.FindComponent(name));
    ASSERT_NE(c, nullptr) << name;
    EXPECT_FALSE(InSight(*c)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SightTest, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
