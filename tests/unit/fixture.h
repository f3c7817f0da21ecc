// A run of the program with no display: a scratch working folder, the application on a virtual
// clock with scripted message boxes, and the main window built from its real layout.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "scratch.h"
#include "toolkit/headless/widgetset.h"
#include "toolkit/resources.h"
#include "unit1/unit1.h"

// Whether the picture box shows the named picture resource, pixel for pixel.
inline ::testing::AssertionResult ShowsPicture(const TImage* box, const std::string& name) {
  const TPicture want = TPicture::FromPng(Resources::Require(name, "PNG"));
  const TPicture& got = box->Picture();
  if (got.Width() != want.Width() || got.Height() != want.Height())
    return ::testing::AssertionFailure()
           << box->Name << " holds a " << got.Width() << "x" << got.Height() << " picture, \""
           << name << "\" is " << want.Width() << "x" << want.Height();
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x)
      if (got.Pixel(x, y) != want.Pixel(x, y))
        return ::testing::AssertionFailure()
               << box->Name << " differs from \"" << name << "\" at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    scratch_ = MakeScratchFolder("velmira-test-");
    ASSERT_FALSE(scratch_.empty());
    std::filesystem::current_path(scratch_);
    ResetProgramState();
    auto screen = std::make_unique<HeadlessWidgetSet>();
    screen_ = screen.get();
    app_ = std::make_unique<TApplication>(std::move(screen));
    app_->SetTitle("Velmira");
    app_->Initialize();
  }

  void TearDown() override {
    fileio::FileFaults::Clear();  // the seam is the process's: no fault outlives its test
    app_.reset();
    screen_ = nullptr;
    Form1 = nullptr;
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(scratch_, std::filesystem::perms::all, ignored);
    std::filesystem::remove_all(scratch_, ignored);
  }

  // Creates the main window (FormCreate runs) and shows it, as the main body does.
  TForm1& StartProgram() {
    app_->CreateForm(Form1, "TForm1");
    app_->Run();
    return *Form1;
  }

  void Advance(std::int64_t ms) { screen_->Clock().Advance(ms); }

  // The texts of the error boxes shown (those with a Cancel button), in order.
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : screen_->ShownBoxes)
      if (box.withCancel) texts.push_back(box.text);
    return texts;
  }

  // Asks exactly n: the level's range shrunk to that one number for this draw, and no earlier
  // draw in the way; the questions after it come from 1 to 9 again.
  static void AskExactly(TForm1& f, std::int32_t n) {
    for (int k = 1; k <= 4; ++k)
      if (derniers[k] == n) derniers[k] = 0;
    mini = maxi = n;
    f.proposer();
    mini = 1;
    maxi = 9;
    ASSERT_EQ(nombre, n);
  }
  TApplication& App() { return *app_; }
  // The display-less screen: the boxes shown and the script that answers them.
  HeadlessWidgetSet& Headless() { return *screen_; }
  const std::filesystem::path& Scratch() const { return scratch_; }

  static void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path previous_, scratch_;
  HeadlessWidgetSet* screen_ = nullptr;
  std::unique_ptr<TApplication> app_;
};
