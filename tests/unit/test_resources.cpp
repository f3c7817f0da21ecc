// The resource list as the module initialisation leaves it, and loading named pictures into
// picture boxes.
#include "fixture.h"
#include "toolkit/resources.h"

namespace {

class ResourceTest : public ProgramTest {};

TEST(ResourceList, LayoutThenTheNumberPicturesInOrder) {
  std::vector<std::string> names, types;
  for (const Resource& r : Resources::All()) {
    if (r.name == "MAINICON") continue;  // the main body's, registered later
    names.push_back(r.name);
    types.push_back(r.type);
    EXPECT_FALSE(r.data.empty()) << r.name;
  }
  std::vector<std::string> expected{"TForm1"};
  for (const char* kind : {"u", "d"})
    for (int digit = 1; digit <= 9; ++digit) expected.push_back(std::to_string(digit) + kind);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(types[0], "FORMDATA");
  EXPECT_EQ(std::count(types.begin(), types.end(), "PNG"), 18);
}

TEST_F(ResourceTest, LoadingReplacesThePictureWithTheStoredOne) {
  TForm1& f = StartProgram();
  struct Case {
    const char* name;
    int width;
  };
  for (auto [name, width] : {Case{"7u", 220}, Case{"4d", 320}, Case{"1d", 320}}) {
    SCOPED_TRACE(name);
    f.Image3->LoadFromResourceName(name);
    const TPicture first = f.Image3->Picture();
    EXPECT_EQ(first.Width(), width);
    EXPECT_EQ(first.Height(), 320);
    EXPECT_EQ(f.Image3->Width(), 320) << "the box keeps its size";
    const TPicture stored = TPicture::FromPng(Resources::Require(name, "PNG"));
    for (auto [x, y] : {std::pair{0, 0}, {width / 2, 160}, {width - 1, 319}})
      EXPECT_EQ(first.Pixel(x, y), stored.Pixel(x, y));
    // Loaded again: the same picture, decoded anew rather than taken from a cache.
    f.Image3->LoadFromResourceName(name);
    EXPECT_NE(f.Image3->Picture().Pixbuf(), first.Pixbuf());
    EXPECT_EQ(f.Image3->Picture().Pixel(width / 2, 160), first.Pixel(width / 2, 160));
  }
  f.Image1->SetVisible(false);
  f.Image1->LoadFromResourceName("1d");
  EXPECT_FALSE(f.Image1->Visible()) << "loading does not show a hidden box";
  EXPECT_EQ(f.Image1->Picture().Width(), 320);
}

TEST_F(ResourceTest, FailedLoadKeepsThePictureAndReachesTheErrorBox) {
  TForm1& f = StartProgram();
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"0u", "Resource \"0u\" not found"},
      {"TForm1", "Resource \"TForm1\" is of type FORMDATA, not PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPicture before = f.Image1->Picture();
    Headless().ShownBoxes.clear();
    bool after = false;
    f.BitBtn2->OnClick = [&](TObject*) {
      f.Image1->LoadFromResourceName(c.name);
      after = true;
    };
    f.BitBtn2->Click();
    EXPECT_FALSE(after) << "the handler stops at the failed load";
    ASSERT_EQ(Headless().ShownBoxes.size(), 1u);
    EXPECT_EQ(Headless().ShownBoxes[0].text, c.message);
    EXPECT_EQ(Headless().ShownBoxes[0].title, "Velmira");
    EXPECT_EQ(f.Image1->Picture().Pixbuf(), before.Pixbuf());
  }
}

}  // namespace
