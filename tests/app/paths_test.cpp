// The paths that start-up derives from the program's own path.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace q734
