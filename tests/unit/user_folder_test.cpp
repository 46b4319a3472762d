// Where --documents works: the documents folder xdg-user-dirs names, KORVELA inside it.
#include "platform/user_dirs.h"

#include <gtest/gtest.h>

namespace korvela {
namespace {

TEST(UserFolder, TheDocumentsFolderXdgUserDirsNamesElseDocuments) {
  const struct {
    const char* userDirs;
    const char* folder;
  } cases[] = {
      {"", "/home/nurse/Documents"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n",
       "/home/nurse/Документы"},
      {"XDG_DOCUMENTS_DIR=\"/srv/ward 3/docs\"", "/srv/ward 3/docs"},
      {"  XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/nurse/b"},
      // Forms xdg-user-dirs does not read are not read here either.
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/nurse/Documents"},
      {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", "/home/nurse/Documents"},
      {"XDG_DOCUMENTS_DIR=$HOME/unquoted\n", "/home/nurse/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", "/home/nurse/Documents"},
      {"#XDG_DOCUMENTS_DIR=\"$HOME/commented\"\n", "/home/nurse/Documents"},
      {"XDG_DOCUMENTS_DIRS=\"$HOME/other\"\n", "/home/nurse/Documents"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(documentsFolder(c.userDirs, "/home/nurse"), c.folder) << c.userDirs;
}

}  // namespace
}  // namespace korvela
