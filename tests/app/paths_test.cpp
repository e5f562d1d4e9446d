// The paths that start-up derives from the program's own path, and what it
// reads from its command line.
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "ProgramPaths.h"

namespace q734 {
namespace {

TEST(ProgramPaths, FolderAndSettingsFileOfTheProgram) {
  struct Case {
    std::u16string program, folder, dat;
  };
  const Case cases[] = {
      {u"C:\\jww\\q734\\q734.exe", u"C:\\jww\\q734\\", u"C:\\jww\\q734\\q734.dat"},
      {u"C:\\ツール\\線長.集計\\q734.EXE", u"C:\\ツール\\線長.集計\\",
       u"C:\\ツール\\線長.集計\\q734.dat"},
      {u"C:\\a.b\\tool", u"C:\\a.b\\", u"C:\\a.b\\tool.dat"},
      {u"\\\\server\\share\\q.v2.exe", u"\\\\server\\share\\", u"\\\\server\\share\\q.v2.dat"},
      {u"D:q734.exe", u"D:", u"D:q734.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOf(c.program), c.folder);
    EXPECT_EQ(WithExtension(c.program, u".dat"), c.dat);
  }
}

// "/0" from q734-table.bat puts the table at the origin; nothing else on
// the command line means anything.
TEST(CommandLine, SlashZeroAloneAsksForTheOrigin) {
  const struct {
    std::u16string line;
    bool origin;
  } cases[] = {
      {u"", false},        {u"/0", true},   {u"  /0\t", true}, {u"\t/0", true},
      {u"x.txt /0", true}, {u"/0 x", true}, {u"/00", false},   {u"/0x", false},
      {u"\"/0\"", false},  {u"-0", false},  {u"/1", false},    {u"a/0", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableAtOriginAsked(c.line), c.origin) << ::testing::PrintToString(c.line);
  }
}

}  // namespace
}  // namespace q734
