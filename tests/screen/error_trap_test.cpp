/*
 * Drives errorTrap() down its two paths. For a handled number it explains the error on the screen,
 * waits for a key, closes the open files and returns; for another it appends a record with a
 * screen snapshot to the crash log and throws ProgramEnd with status 1. A failure inside the trap
 * ends in ProgramEnd too, with both error numbers in the message. Most tests call the trap
 * directly, while one makes the scripted terminal fail so that run() has to recover by itself.
 */
#include "shell/errortrap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "console/files.h"
#include "console/graphics.h"
#include "console/strings.h"
#include "console/widgets.h"
#include "shell/startup.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

using testing::fileBytes;
using testing::rowText;

class ErrorTrap : public testing::ScriptedConsole {};

TEST_F(ErrorTrap, HandledNumbersExplainThemselvesAndCloseEveryFile) {
  struct Case {
    int number;
    int firstColumn;
    std::string_view first;
    int secondColumn;
    std::string_view second;
  };
  const Case cases[] = {
      {6, 30, "Overflow (Переполнение)"_cp, 27, "Получено слишком большое число"_cp},
      {53, 26, "File not found (Файл не найден)"_cp, 22,
       "По заданному маршруту и имени файла нет"_cp},
      {51, 24, "Internal error (Внутренняя ошибка)"_cp, 27, "Сбой внутри самой программы"_cp},
      {76, 26, "Path not found (Путь не найден)"_cp, 29, "Указанный путь не найден"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    resetConsole();
    term = ScriptedTerminal{};
    term.character('k');
    // Left open on purpose, so that the reopening below can show whether the trap closed it.
    openTextFile("open.txt", 1, TextFileMode::create);
    errorTrap(c.number, 1234);
    EXPECT_EQ(lastKey, "k");
    EXPECT_EQ(rowText(12, c.firstColumn, c.firstColumn + static_cast<int>(c.first.size()) - 1),
              c.first);
    EXPECT_EQ(rowText(13, c.secondColumn, c.secondColumn + static_cast<int>(c.second.size()) - 1),
              c.second);
    EXPECT_EQ(testing::attributeAt(12, c.firstColumn), 0x4E);
    // The longest explanation, 39 characters from column 22, ends exactly at column 60.
    EXPECT_LE(c.secondColumn + static_cast<int>(c.second.size()) - 1, 60);
    EXPECT_EQ(term.tones().size(), 4u);
    openTextFile("open.txt", 1, TextFileMode::append);  // number 1 was closed by the trap
    closeFile(1);
  }
  EXPECT_FALSE(std::filesystem::exists(crashLogName));
}

TEST_F(ErrorTrap, AHandledFailureStartsOverAtTheTitleScreen) {
  term.character(' ').type("24").character(keyEnter);  // into the drip-count question
  // Queued behind the answers, so the failure strikes while the drip-count question waits for a
  // key.
  term.failWith(Failure(error::fileNotFound, 0));
  term.character('k');  // dismisses the message
  run();
  EXPECT_FALSE(ended);
  // The script ends at the title's own prompt; had the dialogue merely resumed, the count question
  // would be showing.
  EXPECT_EQ(rowText(25, 5, 43), "Когда прочтете, нажмите любую клавишу !"_cp);
  EXPECT_EQ(rowText(3, 14, 14), "┌"_cp);
}

TEST_F(ErrorTrap, OtherNumbersAppendACrashRecordAndEndTheProgram) {
  // Puts the arrow codes 1B and 1A into row 25, which the log must carry unchanged.
  drawStatusLine(StatusLineKind::result);
  moveCursor(3, 1);
  writeText("screen text");
  // A control code in the last column of a row: it must reach the log as a plain byte and leave
  // the row 80 characters long.
  putCellCode(4, 80, 7);
  // The trap must leave by the exception, so reaching the line after the call is itself a failure.
  const auto crash = [&](int number, int line) {
    try {
      errorTrap(number, line);
      ADD_FAILURE() << "the trap returned for " << number;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
      EXPECT_NE(end.message.find(std::to_string(number)), std::string::npos) << end.message;
    }
  };
  const std::string rule(80, static_cast<char>(254));
  std::string expected = rule + "\r\n \r\n";
  // The rows are collected before the trap runs, because its notice changes the screen.
  for (int r = 1; r <= 25; ++r)
    expected += rowText(r) + "\r\n";
  expected += "\r\n";
  crash(52, 0);
  expected += joined({"Ошибка N"_cp, " 52 ", "в строке"_cp, " 0 "});
  expected += "\r\n" + rule + "\r\n\r\n";
  const std::string first = fileBytes(crashLogName);
  EXPECT_EQ(first, expected) << "the snapshot is taken before the notice is written";
  EXPECT_NE(first.find(std::string("\x1b/\x1a")), std::string::npos) << "arrows as raw bytes";

  // A second crash with another number and line shows that records are appended one after the
  // other.
  crash(62, 700);
  const std::string both = fileBytes(crashLogName);
  ASSERT_GT(both.size(), first.size());
  EXPECT_EQ(both.substr(0, first.size()), first) << "an existing log is never truncated";
  EXPECT_NE(both.find(joined({"Ошибка N"_cp, " 62 ", "в строке"_cp, " 700 "})), std::string::npos);
  // The notice stands on the screen, two blanks on each side of the number.
  EXPECT_NE(rowText(4).find(joined({"Возникла ошибка N "_cp, " 62 ", " в строке"_cp, " 700 "})),
            std::string::npos)
      << rowText(3) << "\n"
      << rowText(4);
}

TEST_F(ErrorTrap, ACrashRecordHas25SnapshotLinesOf80Bytes) {
  setGraphicsMode();  // the snapshot reads the same page storage in graphics mode
  const auto lines = crashRecordLines(72 + 1, 65535);
  // The 31 lines are a rule, a single blank, 25 screen rows, an empty line, the error line, a
  // second rule and a final empty line, so the rows have indexes 2 to 26.
  ASSERT_EQ(lines.size(), 31u);
  for (int i = 2; i < 27; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 80u) << i;
  EXPECT_EQ(lines[1], " ");
  EXPECT_EQ(lines[27], "");
  EXPECT_EQ(lines[28], joined({"Ошибка N"_cp, " 73 ", "в строке"_cp, " 65535 "}));
  EXPECT_EQ(lines[30], "");
}

// A folder, a FIFO or a link as the crash log: the log cannot be opened, and the program ends at
// once with the short report, the same for all of them; nothing waits, nothing is written
// through the link.
TEST_F(ErrorTrap, AFailureInsideTheTrapEndsTheProgramAtOnce) {
  namespace fs = std::filesystem;
  std::ofstream("guarded") << "keep";
  // Each entry would do harm if simply opened for writing: a FIFO without a reader can block, a
  // link to "guarded" would change that file, and a dangling link would create its target.
  const std::function<void()> plant[] = {
      [] { fs::create_directory(crashLogName); },
      [] { ASSERT_EQ(::mkfifo(std::string(crashLogName).c_str(), 0666), 0); },
      [] { fs::create_symlink("guarded", crashLogName); },
      [] { fs::create_symlink("made-by-link", crashLogName); },
  };
  for (const auto& p : plant) {
    // Clears what the previous pass planted; for a link this removes the link itself and leaves
    // its target alone.
    fs::remove(crashLogName);
    p();
    // symlink_status describes the link, where status would follow it to its target.
    SCOPED_TRACE(static_cast<int>(fs::symlink_status(crashLogName).type()));
    try {
      errorTrap(52, 0);
      ADD_FAILURE() << "the trap returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
      // Error 75 comes from opening the log, and the message names it after the error that started
      // the trap.
      EXPECT_NE(end.message.find("ошибка 52 в строке 0, затем ошибка 75"), std::string::npos)
          << end.message;
    }
  }
  EXPECT_EQ(fileBytes("guarded"), "keep");
  EXPECT_FALSE(fs::exists("made-by-link"));
}

// A terminal whose keys cannot be read for want of memory.
struct MemoryGoneTerminal : ScriptedTerminal {
  // Polling and waiting both throw, so the trap fails whichever way it asks for the key.
  std::optional<TerminalKey> pollKey() override { throw std::bad_alloc(); }
  TerminalKey waitForKey() override { throw std::bad_alloc(); }
};

TEST_F(ErrorTrap, MemoryRunningOutInsideTheTrapEndsTheProgramToo) {
  MemoryGoneTerminal gone;
  detachTerminal();
  attachTerminal(gone);
  try {
    errorTrap(53, 0);  // handled: the key it waits for cannot be read
    FAIL() << "the trap returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
    EXPECT_NE(end.message.find("53"), std::string::npos) << end.message;
    // The exhausted memory is reported as error 7, beside the 53 that the trap was called with.
    EXPECT_NE(end.message.find(" 7 "), std::string::npos) << end.message;
  } catch (const std::bad_alloc&) {
    ADD_FAILURE() << "out of memory escaped the trap: the program would end without its terminal";
  }
  // `gone` is local to this test, so the console has to let go of it before it is destroyed and
  // take the fixture's terminal back.
  detachTerminal();
  attachTerminal(term);
}

}  // namespace
}  // namespace korvela
