// The resource list as the module initialisation leaves it, and loading named pictures into
// picture boxes.
#include <functional>

#include "fixture.h"
#include "toolkit/resources.h"
extern "C" {
#include "velmira_resources.h"
}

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

// A file that the build did not embed is an error at start that names it, never an empty
// resource that fails later.
TEST(EmbeddedFiles, AFileTheBundleLacksIsAnErrorThatNamesIt) {
  GResource* bundle = velmira_get_resource();
  EXPECT_EQ(Resources::EmbeddedFile(bundle, "/velmira/form1.layout"),
            Resources::Require("TForm1", "FORMDATA"));
  try {
    Resources::EmbeddedFile(bundle, "/velmira/0u.png");
    ADD_FAILURE() << "a missing file gave data";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Embedded file /velmira/0u.png is missing: ", 0), 0u)
        << e.what();
  }
}

// What fails with "Cannot read the picture: " and a reason after it.
void ExpectPictureError(const std::function<void()>& read) {
  try {
    read();
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot read the picture: ", 0), 0u) << e.what();
    EXPECT_GT(std::string(e.what()).size(), std::string("Cannot read the picture: ").size());
  }
}

// Data that does not decode is an error with the decoder's reason, for the icon as for PNG.
TEST(PictureData, ThatDoesNotDecodeIsAnError) {
  struct Case {
    const char* data;
    const char* format;
  };
  for (auto [data, format] : {Case{"", "ico"}, Case{"no icon", "ico"}, Case{"\x89PNG", "png"},
                              Case{"GIF89a", "nothing"}}) {
    SCOPED_TRACE(format);
    ExpectPictureError([&] { TPicture::FromData(data, format); });
  }
}

// PNG data with its header's width set anew, the header's checksum made right again: a file that
// decodes to a picture of another size than the header told.
std::string WithHeaderWidth(std::string png, std::uint32_t width) {
  for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 12; i < 29; ++i) {  // the chunk's type and its 13 bytes of data
    crc ^= static_cast<unsigned char>(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

// A picture from lasting data knows its size from the header alone and decodes to the very
// pixels of an eager decoding; what is no PNG fails at once, and pixels that do not decode fail
// when first asked for, with the decoder's reason.
TEST(PictureData, FromLastingDataDecodesWhenFirstUsed) {
  const std::string_view png = Resources::Require("7u", "PNG");
  const TPicture lasting = TPicture::FromLastingPng(png);
  EXPECT_FALSE(lasting.Empty());
  EXPECT_EQ(lasting.Width(), 220);
  EXPECT_EQ(lasting.Height(), 320);
  const TPicture eager = TPicture::FromPng(png);
  const TPicture copy = lasting;  // copies share one decoding
  for (auto [x, y] : {std::pair{0, 0}, {110, 160}, {219, 319}})
    EXPECT_EQ(copy.Pixel(x, y), eager.Pixel(x, y));
  EXPECT_EQ(copy.Pixbuf(), lasting.Pixbuf());

  for (const std::string& bad : {std::string(), std::string("GIF89a, not a PNG at all........."),
                                std::string(png.substr(0, 8)) + std::string(40, '\0'),
                                WithHeaderWidth(std::string(png), 0)}) {
    SCOPED_TRACE(bad.size());
    ExpectPictureError([&] { TPicture::FromLastingPng(bad); });
  }

  const std::string broken = std::string(png.substr(0, 33)) + std::string(200, 'x');
  const std::string otherSize = WithHeaderWidth(std::string(png), 219);
  for (const std::string* data : {&broken, &otherSize}) {
    const TPicture p = TPicture::FromLastingPng(*data);
    EXPECT_EQ(p.Height(), 320);
    ExpectPictureError([&] { p.Pixbuf(); });
  }
}

}  // namespace
