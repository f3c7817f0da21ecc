// Typing an answer, judging it, and the pause before the next question, driven as a user does:
// keys into the focused field, clicks on "Valider" and time on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// The field's colour while a question is open or after a right answer, and its colour after a
// wrong one, as JudgeTest checks.
constexpr TColor white = 0xFFFFFF, wrongGreen = 0xDDFFDD;

class AnswerTest : public ProgramTest {
 protected:
  // The exercise screen with a question open, "Valider" usable as during a game.
  TForm1& Exercise() {
    TForm1& f = StartProgram();
    // Fixing the seed makes the numbers drawn after each pause the same on every run.
    RandSeed(42);
    // Hiding the entry panel Entree shows the exercise screen, where Edit1 takes the answer.
    f.Entree->SetVisible(false);
    f.BitBtn5->SetEnabled(true);
    return f;
  }

  static void Ask(TForm1& f, std::int32_t n) {
    // The helpers below send keys to the focused control, so the question must leave Edit1
    // focused.
    AskExactly(f, n);
    ASSERT_TRUE(f.Edit1->Focused());
  }

  static void Type(TForm1& f, const std::string& text) {
    // Each character goes through UserTypes, so the field's key filter applies as for a user: a
    // non-digit is dropped.
    for (char c : text) f.UserTypes(c);
  }
  static void Enter(TForm1& f) {
    // A whole keystroke is sent, press then release, because the focus tests show that the release
    // is what clicks the default button.
    f.KeyPress('\r');
    f.KeyRelease('\r');
  }

  // The question asked is still n, on a screen that has not been cleared.
  static bool StillAsking(const TForm1& f, std::int32_t n) {
    // A pause ends by drawing a new number and stopping Timer3, so an unchanged nombre with Timer3
    // running means the pause is still going on.
    return nombre == n && f.Timer3->Enabled();
  }

  // What a freshly asked question shows, after the pause that followed n.
  static void ExpectNewQuestion(const TForm1& f, std::int32_t n) {
    // After the pause, every trace of the judged answer is undone: attente and repondu are back to
    // 0, and the field is empty, white, enabled and focused again.
    EXPECT_NE(nombre, n);
    EXPECT_EQ(f.Label2->Caption(), std::to_string(nombre));
    EXPECT_FALSE(f.Timer3->Enabled());
    EXPECT_EQ(attente, 0);
    EXPECT_FALSE(f.Label3->Visible());
    EXPECT_FALSE(f.Label2->Visible());
    EXPECT_TRUE(f.Edit1->Enabled());
    EXPECT_EQ(f.Edit1->Text(), "");
    EXPECT_EQ(f.Edit1->Color(), white);
    EXPECT_TRUE(f.Edit1->Focused());
    EXPECT_EQ(repondu, 0);
  }

  static std::vector<std::uint32_t> GaugePixels(TForm1& f) {
    // The pixels are read row by row, so two snapshots are equal only when the whole gauge is
    // drawn the same way.
    std::vector<std::uint32_t> pixels;
    TCanvas& canvas = f.gauge->Canvas();
    for (int y = 0; y < f.gauge->Height(); ++y)
      for (int x = 0; x < f.gauge->Width(); ++x) pixels.push_back(canvas.Pixel(x, y));
    return pixels;
  }
};

struct KeyCase {
  char key;
  const char* after;  // the field's text after "4" and then this key
};

class KeyFilterTest : public AnswerTest, public ::testing::WithParamInterface<KeyCase> {};

// A "4" typed first lets a dropped key show as the text staying "4", and gives backspace something
// to remove.
TEST_P(KeyFilterTest, OnlyDigitsAndBackspaceReachTheField) {
  TForm1& f = Exercise();
  Ask(f, 7);
  f.UserTypes('4');
  f.UserTypes(GetParam().key);
  EXPECT_EQ(f.Edit1->Text(), GetParam().after);
  // An unchanged score and a stopped Timer3 show that no key set off judging.
  EXPECT_EQ(score, 0);
  EXPECT_FALSE(f.Timer3->Enabled());
}

// Letters, signs, separators and a byte above 127 are dropped; digits are added; backspace erases.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFilterTest,
                         ::testing::Values(KeyCase{'a', "4"}, KeyCase{'Z', "4"}, KeyCase{' ', "4"},
                                           KeyCase{'-', "4"}, KeyCase{'+', "4"}, KeyCase{'.', "4"},
                                           KeyCase{',', "4"}, KeyCase{static_cast<char>(0xC3), "4"},
                                           KeyCase{'0', "40"}, KeyCase{'5', "45"},
                                           KeyCase{'9', "49"}, KeyCase{'\b', ""}),
                         [](const auto& info) {
                           const unsigned char k = static_cast<unsigned char>(info.param.key);
                           // Names use the key's code because test names allow only letters,
                           // digits and underscores: 'a' becomes "code97" and backspace "code8".
                           return "code" + std::to_string(k);
                         });

TEST_F(AnswerTest, EnterPassesTheFilterUnconsumed) {
  TForm1& f = Exercise();
  Ask(f, 7);
  char key = '\r';
  // The handler is called directly with the key by reference, so the test can see whether it was
  // swallowed (changed to another value). Enter must come back as '\r' both on the empty field and
  // after a digit.
  f.Edit1KeyPress(f.Edit1, key);
  EXPECT_EQ(key, '\r');
  Type(f, "3");
  key = '\r';
  f.Edit1KeyPress(f.Edit1, key);
  EXPECT_EQ(key, '\r');
  EXPECT_TRUE(f.Label3->Visible()) << "the non-empty field was judged";
}

TEST_F(AnswerTest, EnterOnAnEmptyFieldDoesNothing) {
  TForm1& f = Exercise();
  Ask(f, 7);
  // Unlike "Valider", Enter on an empty field judges nothing and starts no pause. Advance(3000) is
  // longer than the longest pause of 2000 ms, and still no new question comes.
  Enter(f);
  EXPECT_EQ(score, 0);
  EXPECT_FALSE(f.Timer3->Enabled());
  EXPECT_FALSE(f.Label3->Visible());
  EXPECT_TRUE(f.Edit1->Enabled());
  Advance(3000);
  EXPECT_EQ(nombre, 7) << "no pause, so no next question";
}

struct JudgeCase {
  std::int32_t asked;
  const char* typed;
  // Either Enter or a click on "Valider" (BitBtn5) submits the answer.
  bool byEnter;       // else "Valider"
  const char* field;  // what the field holds when it is judged
  bool right;
};

class JudgeTest : public AnswerTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeTest, TypedTextMustBeTheNumberExactly) {
  const JudgeCase& c = GetParam();
  TForm1& f = Exercise();
  // Starting from 4 shows a right answer adding exactly one point, and a wrong one taking none
  // away.
  score = 4;
  Ask(f, c.asked);
  Type(f, c.typed);
  ASSERT_EQ(f.Edit1->Text(), c.field);
  if (c.byEnter)
    Enter(f);
  else
    f.BitBtn5->Click();

  EXPECT_EQ(f.Edit1->Text(), c.field) << "the field keeps what was typed";
  // A pause of five Timer3 ticks starts either way: 100 ms ticks after a right answer and 400 ms
  // after a wrong one, so 500 ms and 2000 ms.
  EXPECT_TRUE(f.Timer3->Enabled());
  EXPECT_TRUE(f.BitBtn5->Enabled());
  if (c.right) {
    EXPECT_EQ(score, 5);
    EXPECT_EQ(repondu, 1);
    EXPECT_EQ(f.Timer3->Interval(), 100);
    EXPECT_TRUE(f.Edit1->Enabled());
    EXPECT_EQ(f.Edit1->Color(), white);
    EXPECT_FALSE(f.Label3->Visible());
    EXPECT_FALSE(f.Label2->Visible());
  } else {
    EXPECT_EQ(score, 4);
    EXPECT_EQ(repondu, 0);
    EXPECT_EQ(f.Timer3->Interval(), 400);
    EXPECT_FALSE(f.Edit1->Enabled());
    EXPECT_EQ(f.Edit1->Color(), wrongGreen);
    EXPECT_TRUE(f.Label3->Visible());
    EXPECT_EQ(f.Label3->Caption(), "NON");
    EXPECT_TRUE(f.Label2->Visible());
    EXPECT_EQ(f.Label2->Caption(), std::to_string(c.asked));
  }
}

// Leading zeros make a wrong answer even when the value matches, because the text must equal the
// number. "0007" ends as "000" because the field took no fourth digit. An empty field submitted
// through "Valider" counts as wrong.
INSTANTIATE_TEST_SUITE_P(
    Answers, JudgeTest,
    ::testing::Values(JudgeCase{7, "7", true, "7", true}, JudgeCase{7, "7", false, "7", true},
                      JudgeCase{7, "07", true, "07", false},
                      JudgeCase{7, "007", true, "007", false},
                      JudgeCase{7, "0007", true, "000", false}, JudgeCase{7, "", false, "", false},
                      JudgeCase{7, "17", true, "17", false}, JudgeCase{35, "35", true, "35", true},
                      JudgeCase{35, "53", false, "53", false}, JudgeCase{40, "4", true, "4", false},
                      JudgeCase{40, "40", true, "40", true}),
    [](const auto& info) {
      const JudgeCase& c = info.param;
      // For example, {7, "", false} is named "asked7_typednothing_valider".
      return "asked" + std::to_string(c.asked) + "_typed" +
             (*c.typed ? std::string(c.typed) : std::string("nothing")) +
             (c.byEnter ? "_enter" : "_valider");
    });

TEST_F(AnswerTest, RightAnswerShowsTheNewScoreOnTheGaugeAtOnce) {
  TForm1& f = Exercise();
  score = 4;
  temps = 30;
  // The gauge is first drawn for 4 points at 30 ticks, so the only change the answer can make is
  // the new score.
  f.lescore(4);
  const std::vector<std::uint32_t> before = GaugePixels(f);
  Ask(f, 7);
  Type(f, "7");
  Enter(f);
  const std::vector<std::uint32_t> after = GaugePixels(f);
  EXPECT_NE(after, before);
  f.lescore(5);
  // Redrawing 5 points by hand gives the same pixels, so the answer redrew the gauge itself
  // without waiting for a timer.
  EXPECT_EQ(after, GaugePixels(f)) << "the gauge shows 5 points at 30 ticks";
}

TEST_F(AnswerTest, ShortPauseOfHalfASecondScoresNothingMore) {
  TForm1& f = Exercise();
  Ask(f, 7);
  Type(f, "7");
  Enter(f);
  ASSERT_EQ(score, 1);
  // 250 ms into the 500 ms pause the field is still enabled, but neither Enter nor "Valider"
  // scores again.
  Advance(250);
  Type(f, "8");  // the field still takes digits
  EXPECT_EQ(f.Edit1->Text(), "78");
  Enter(f);
  f.BitBtn5->Click();
  EXPECT_EQ(score, 1);
  EXPECT_EQ(f.Timer3->Interval(), 100);
  Advance(249);
  EXPECT_TRUE(StillAsking(f, 7));
  // At 499 ms four 100 ms ticks have passed. The fifth tick, at 500 ms, ends the pause.
  EXPECT_EQ(attente, 4);
  Advance(1);
  ExpectNewQuestion(f, 7);
  EXPECT_EQ(score, 1);
}

TEST_F(AnswerTest, LongPauseRunsTwoSecondsFromTheFirstCheck) {
  TForm1& f = Exercise();
  Ask(f, 7);
  Type(f, "3");
  f.BitBtn5->Click();
  // A second click and an Enter during the pause do not restart it. The new question comes 2000 ms
  // after the first click, not after the later ones.
  Advance(1000);
  f.BitBtn5->Click();
  Type(f, "7");  // the disabled field takes nothing
  Enter(f);
  EXPECT_EQ(f.Edit1->Text(), "3");
  EXPECT_EQ(score, 0);
  Advance(500);
  f.BitBtn5->Click();
  Advance(499);
  EXPECT_TRUE(StillAsking(f, 7));
  EXPECT_TRUE(f.Label3->Visible());
  EXPECT_EQ(f.Edit1->Color(), wrongGreen);
  Advance(1);
  ExpectNewQuestion(f, 7);
  EXPECT_EQ(score, 0);
}

struct CutCase {
  bool right;
  // The Timer3 interval for that kind of answer: 100 after a right one, 400 after a wrong one.
  int tick;  // ms
};

class CutPauseTest : public AnswerTest, public ::testing::WithParamInterface<CutCase> {};

// A pause stopped from outside keeps its ticks: the next one is that much shorter, the one after
// it full again.
TEST_P(CutPauseTest, PauseCutAfterThreeTicksShortensTheNextOne) {
  const CutCase& c = GetParam();
  TForm1& f = Exercise();
  auto answer = [&](std::int32_t n) {
    Ask(f, n);
    // "0" is wrong for each number asked here (7, 3 and 5).
    Type(f, c.right ? std::to_string(n) : "0");
    f.BitBtn5->Click();
    ASSERT_TRUE(f.Timer3->Enabled());
  };

  answer(7);
  Advance(3 * c.tick);
  ASSERT_EQ(attente, 3);
  // Stopping Timer3 from outside leaves attente at 3. The next answer's pause then needs only 5 −
  // 3 = 2 ticks, and attente goes back to 0, so the pause after it takes all 5.
  f.Timer3->SetEnabled(false);
  Advance(10 * c.tick);
  EXPECT_EQ(nombre, 7) << "the stopped pause asks nothing";

  answer(3);
  Advance(2 * c.tick - 1);
  EXPECT_TRUE(StillAsking(f, 3));
  Advance(1);
  ExpectNewQuestion(f, 3);

  answer(5);
  Advance(5 * c.tick - 1);
  EXPECT_TRUE(StillAsking(f, 5));
  Advance(1);
  ExpectNewQuestion(f, 5);
}

INSTANTIATE_TEST_SUITE_P(Pauses, CutPauseTest,
                         ::testing::Values(CutCase{true, 100}, CutCase{false, 400}),
                         [](const auto& info) {
                           // Only the kind of answer is named: the tick length follows from it.
                           return std::string(info.param.right ? "right" : "wrong");
                         });

}  // namespace
