// The command line: --help and --version answered, anything else refused, nothing means run.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvela {
namespace {

const ProgramAbout about{"korvela", "VERSION TEXT\n", "HELP TEXT\n"};

CommandLineOutcome read(std::vector<const char*> arguments) {
  return readCommandLine(arguments, about);
}

TEST(CommandLine, OptionsAnsweredUnknownArgumentsRefusedNoneRuns) {
  struct Case {
    std::vector<const char*> arguments;
    CommandLineAction action;
    std::string text;
    int status;
  };
  const std::string refusal = "»; параметры: korvela --help";
  const Case cases[] = {
      {{}, CommandLineAction::run, "", 0},
      {{"--help"}, CommandLineAction::answer, "HELP TEXT\n", 0},
      {{"--version"}, CommandLineAction::answer, "VERSION TEXT\n", 0},
      {{"--version", "--help"}, CommandLineAction::answer, "HELP TEXT\n", 0},
      {{"-h"}, CommandLineAction::refuse, "korvela: неизвестный параметр «-h" + refusal, 2},
      {{"--hel"}, CommandLineAction::refuse, "korvela: неизвестный параметр «--hel" + refusal, 2},
      {{""}, CommandLineAction::refuse, "korvela: неизвестный параметр «" + refusal, 2},
      {{"24"}, CommandLineAction::refuse, "korvela: неизвестный параметр «24" + refusal, 2},
      // The first argument that is not an option is the one named, even after a good one.
      {{"--help", "план.txt", "-x"},
       CommandLineAction::refuse,
       "korvela: неизвестный параметр «план.txt" + refusal,
       2},
  };
  for (const auto& c : cases) {
    const auto outcome = read(c.arguments);
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    EXPECT_EQ(outcome.action, c.action);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_FALSE(outcome.inUserFolder);
  }
}

// --documents runs the program in the user's folder; an answer or a refusal still comes first.
TEST(CommandLine, DocumentsRunsInTheUserFolder) {
  EXPECT_EQ(read({"--documents"}).action, CommandLineAction::run);
  EXPECT_TRUE(read({"--documents"}).inUserFolder);
  EXPECT_TRUE(read({"--documents", "--documents"}).inUserFolder);
  EXPECT_EQ(read({"--documents", "--version"}).text, "VERSION TEXT\n");
  EXPECT_EQ(read({"--help", "--documents"}).text, "HELP TEXT\n");
  EXPECT_EQ(read({"--documents", "-d"}).action, CommandLineAction::refuse);
  EXPECT_EQ(read({"--documents=x"}).action, CommandLineAction::refuse);
}

// What the user typed is echoed on the terminal: nothing of it may act as a terminal command.
TEST(CommandLine, EchoedArgumentsCannotSteerTheTerminal) {
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {
      {"plain-ASCII", "plain-ASCII"},
      {"Суммаpная ×2", "Суммаpная ×2"},
      {"\x1b]2;title\x07", "?]2;title?"},  // escape and bell
      {"a\tb\nc\rd\x7f", "a?b?c?d?"},
      {"\xc2\x9b"
       "31m",
       "?31m"},                 // CSI as a C1 control in UTF-8
      {"\xff\xfe", "??"},       // not UTF-8
      {"\xd0", "?"},            // cut short
      {"\xc0\xaf", "??"},       // overlong '/'
      {"\xed\xa0\x80", "???"},  // a surrogate
      {"\xf0\x9f\x92\x89", "\xf0\x9f\x92\x89"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printableText(c.typed), c.shown) << c.typed;
  EXPECT_EQ(read({"\x1b[2J"}).text,
            "korvela: неизвестный параметр «?[2J»; параметры: korvela --help");
}

}  // namespace
}  // namespace korvela
