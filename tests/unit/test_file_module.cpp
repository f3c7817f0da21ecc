// The file module on its own: the line reader, its errors, and the level conversion.
#include <random>

#include "../fuzz/reference.h"
#include "playerfiles.h"

namespace fs = std::filesystem;
using fileio::Operation;

namespace {

class FileModuleTest : public ProgramTest {};

Lines ReadAll(const std::string& path) {
  fileio::InputFile in(path);
  Lines lines;
  while (!in.Eof()) lines.push_back(in.ReadLine());
  EXPECT_EQ(in.ReadLine(), "");  // beyond the last line: empty text, no error
  EXPECT_TRUE(in.Eof());
  in.Close();
  return lines;
}

TEST_F(FileModuleTest, LineEndsThatStraddleTwoChunks) {
  const std::size_t n = fileio::InputFile::ChunkSize;
  const std::string a(n - 1, 'a');
  const std::vector<std::pair<std::string, Lines>> cases{
      {a + "\r\nb", {a, "b"}},       // CR ends one chunk, its LF begins the next
      {a + "\rb", {a, "b"}},         // a lone CR at the end of a chunk
      {a + "\r", {a}},               // ... and at the end of the file
      {a + "x\nb", {a + "x", "b"}},  // LF begins the next chunk
      {std::string(3 * n + 5, 'c'), {std::string(3 * n + 5, 'c')}},  // longer than a chunk
  };
  for (const auto& [bytes, lines] : cases) {
    WriteFile("f", bytes);
    EXPECT_EQ(ReadAll("f"), lines);
  }
}

TEST_F(FileModuleTest, ErrorsNameTheOperationThePathAndTheReason) {
  try {
    fileio::InputFile in("missing");
    FAIL() << "opened a missing file";
  } catch (const fileio::FileError& e) {
    EXPECT_EQ(e.Op(), Operation::Open);
    EXPECT_STREQ(e.what(), "Cannot open missing for reading: No such file or directory");
  }
  WriteFile("here", "x");
  try {
    fileio::CreateNewFile("./", "here", "y");
    FAIL() << "created over an existing file";
  } catch (const fileio::FileError& e) {
    EXPECT_EQ(e.Op(), Operation::Link);
    EXPECT_STREQ(e.what(), "Cannot give the new contents of ./here a name: File exists");
  }
  EXPECT_EQ(ReadFile("here"), "x");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1) << "nothing else left";
}

std::string RandomBytes(std::mt19937& random, std::size_t length) {
  static const std::string common = "\r\n\r\n\r\n-0123456789ab ";
  std::string s(length, '\0');
  for (char& c : s) {
    const unsigned pick = random() % 8;
    c = pick == 0 ? static_cast<char>(random() % 256) : common[random() % common.size()];
  }
  return s;
}

TEST_F(FileModuleTest, RandomisedLinesAndLevelsAgreeWithTheReference) {
  std::mt19937 random(20240611);
  // A fixed count, so that every run checks the same inputs.
  for (int round = 0; round < 5000; ++round) {
    // Now and then a file of several chunks, so that line ends fall on chunk boundaries.
    const std::size_t length =
        random() % 50 == 0 ? random() % (3 * fileio::InputFile::ChunkSize) : random() % 40;
    const std::string bytes = RandomBytes(random, length);
    WriteFile("f", bytes);
    ASSERT_EQ(ReadAll("f"), reference::Lines(bytes)) << "input of " << bytes.size() << " bytes";

    std::string text = RandomBytes(random, random() % 13);
    if (random() % 4 == 0) {
      static const char* edges[] = {"2147483647",          "-2147483648", "2147483648",
                                    "-2147483649",         "-0",          "0000000000002",
                                    "99999999999999999999"};
      text = edges[random() % std::size(edges)];
    }
    const auto expected = reference::Level(text);
    if (expected) {
      ASSERT_EQ(fileio::StrToInt(text), *expected) << text;
    } else {
      ASSERT_THROW(fileio::StrToInt(text), fileio::ConvertError) << text;
    }
  }
}

}  // namespace
