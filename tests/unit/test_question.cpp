// Asking a question: the number's pictures in the two boxes, the hidden correction and the
// answer field made ready.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fixture.h"
#include "toolkit/resources.h"

namespace {

class QuestionTest : public ProgramTest {
 protected:
  static void Ask(TForm1& f, std::int32_t n) { AskExactly(f, n); }

  // A box shown alone stands in the middle of Panel3 at its full size.
  static void ExpectCentredAlone(const TForm1& f, const TImage* box) {
    EXPECT_EQ(box->Width(), 320);
    EXPECT_EQ(box->Height(), 320);
    // Left and right margins may differ by one pixel when the space left over is odd.
    const int right = f.Panel3->Width() - box->Left() - box->Width();
    EXPECT_LE(std::abs(box->Left() - right), 1) << box->Name << " at " << box->Left();
    EXPECT_EQ(box->Top(), 5);
  }
};

// Units go to Image1 when odd and to Image3 when even, and the tens take the other box. For
// example, 35 shows 5u in Image1 and 3d in Image3, 34 shows 3d in Image1 and 4u in Image3, and 40,
// with zero units, shows only 4d in Image1.
struct PictureCase {
  std::int32_t nombre;
  const char* image1;  // picture shown in Image1, nullptr when it stays hidden
  const char* image3;
};

class PictureTableTest : public QuestionTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTableTest, DigitsGoToTheBoxesByParity) {
  const PictureCase& c = GetParam();
  TForm1& f = StartProgram();
  RandSeed(7);
  // Boxes out of shape and out of order beforehand: the question lays them out anew.
  f.Image1->SetParent(f.Panel2);
  f.Image1->SetWidth(100);
  f.Image1->SetParent(f.Panel3);
  f.Image3->SetHeight(50);
  ASSERT_EQ(f.Panel3->Controls().front(), f.Image3);

  Ask(f, c.nombre);

  ASSERT_EQ(f.Panel3->Controls().size(), 2u);
  EXPECT_EQ(f.Panel3->Controls()[0], f.Image1);
  EXPECT_EQ(f.Panel3->Controls()[1], f.Image3);
  EXPECT_EQ(f.Image1->Visible(), c.image1 != nullptr);
  EXPECT_EQ(f.Image3->Visible(), c.image3 != nullptr);
  if (c.image1) {
    EXPECT_TRUE(ShowsPicture(f.Image1, c.image1));
  }
  if (c.image3) {
    EXPECT_TRUE(ShowsPicture(f.Image3, c.image3));
  }
  if (c.image1 && c.image3) {
    for (const TImage* box : {f.Image1, f.Image3}) {
      EXPECT_EQ(box->Width(), 320);
      EXPECT_EQ(box->Height(), 320);
      EXPECT_EQ(box->Top(), 5);
    }
    // Side by side, each box is 320 wide: 5 + 320 + 5 puts the second box at 330.
    EXPECT_EQ(f.Image1->Left(), 5);
    EXPECT_EQ(f.Image3->Left(), 330);
  } else {
    ExpectCentredAlone(f, c.image1 ? f.Image1 : f.Image3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PictureTableTest,
    ::testing::Values(PictureCase{7, "7u", nullptr}, PictureCase{8, nullptr, "8u"},
                      PictureCase{40, "4d", nullptr}, PictureCase{10, "1d", nullptr},
                      PictureCase{35, "5u", "3d"}, PictureCase{34, "3d", "4u"},
                      PictureCase{11, "1u", "1d"}, PictureCase{99, "9u", "9d"}),
    [](const auto& info) { return "n" + std::to_string(info.param.nombre); });

TEST_F(QuestionTest, ZeroUnitsLeaveTheirBoxHiddenWithItsOldPicture) {
  TForm1& f = StartProgram();
  RandSeed(3);
  Ask(f, 34);
  ASSERT_TRUE(ShowsPicture(f.Image3, "4u"));

  // Zero units hide Image3 without clearing its picture, which reappears changed only when the
  // units are not zero again.
  Ask(f, 30);
  EXPECT_FALSE(f.Image3->Visible());
  EXPECT_TRUE(ShowsPicture(f.Image3, "4u"));
  EXPECT_TRUE(f.Image1->Visible());
  ExpectCentredAlone(f, f.Image1);

  Ask(f, 36);
  EXPECT_TRUE(f.Image3->Visible());
  EXPECT_TRUE(ShowsPicture(f.Image3, "6u"));
}

TEST_F(QuestionTest, RightNumberIsCentredOverThePicturesAndHidden) {
  TForm1& f = StartProgram();
  RandSeed(11);
  // Label2's centre must sit within one pixel of Panel3's centre, with its top unchanged.
  const int panelCentre = f.Panel3->Left() + f.Panel3->Width() / 2;
  const int top = f.Label2->Top();
  int widths[2] = {0, 0};
  int i = 0;
  for (std::int32_t n : {7, 35}) {
    f.Label2->SetVisible(true);
    Ask(f, n);
    EXPECT_EQ(f.Label2->Caption(), std::to_string(n));
    EXPECT_FALSE(f.Label2->Visible());
    EXPECT_EQ(f.Label2->Top(), top);
    EXPECT_LE(std::abs(f.Label2->Left() + f.Label2->Width() / 2 - panelCentre), 1)
        << "left " << f.Label2->Left() << ", width " << f.Label2->Width();
    widths[i++] = f.Label2->Width();
  }
  // The label is resized to fit its caption before it is centred, so two figures make it wider.
  EXPECT_GT(widths[1], widths[0]) << "two figures take more room than one";
}

TEST_F(QuestionTest, NextQuestionClearsTheCorrectionAndOpensTheField) {
  TForm1& f = StartProgram();
  RandSeed(5);
  f.Entree->SetVisible(false);
  // What a wrong answer leaves behind.
  f.Label3->SetVisible(true);
  f.Label2->SetVisible(true);
  f.Edit1->SetEnabled(false);
  f.Edit1->SetColor(0xDDFFDD);
  f.Edit1->SetText("12");
  // repondu is 1 here, as a wrong answer leaves it; the next question must put it back to 0.
  repondu = 1;
  ASSERT_FALSE(f.Edit1->Focused());

  Ask(f, 8);

  EXPECT_FALSE(f.Label3->Visible());
  EXPECT_FALSE(f.Label2->Visible());
  EXPECT_TRUE(f.Edit1->Enabled());
  EXPECT_EQ(f.Edit1->Color(), 0xFFFFFFu);
  EXPECT_EQ(f.Edit1->Text(), "");
  EXPECT_TRUE(f.Edit1->Focused());
  EXPECT_EQ(repondu, 0);
}

// The window built but not yet shown: the answer field cannot take the focus, and the question
// is asked all the same.
TEST_F(QuestionTest, FieldThatCannotTakeTheFocusIsLeftUnfocused) {
  // The form is created but not shown, so Edit1 cannot take the focus. Asking must still reset the
  // field and show the pictures without throwing.
  App().CreateForm(Form1, "TForm1");
  TForm1& f = *Form1;
  RandSeed(9);
  f.Edit1->SetColor(0xDDFFDD);
  f.Edit1->SetText("5");
  repondu = 1;
  ASSERT_FALSE(f.Edit1->CanFocus());

  ASSERT_NO_THROW(Ask(f, 35));

  EXPECT_FALSE(f.Edit1->Focused());
  EXPECT_TRUE(f.Edit1->Enabled());
  EXPECT_EQ(f.Edit1->Color(), 0xFFFFFFu);
  EXPECT_EQ(f.Edit1->Text(), "");
  EXPECT_EQ(f.Label2->Caption(), "35");
  EXPECT_EQ(repondu, 0);
  EXPECT_TRUE(ShowsPicture(f.Image1, "5u"));
  EXPECT_TRUE(ShowsPicture(f.Image3, "3d"));
}

}  // namespace
