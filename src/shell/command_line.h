// The command line of an installed program: --help and --version, GNU fashion, read before the
// terminal is taken on. No argument at all means the program as it always runs.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvela {

// What a program says about itself.
struct ProgramAbout {
  std::string_view name;  // as typed to start it
  std::string version;    // the whole --version text
  std::string help;       // the whole --help text
};

enum class CommandLineAction { run, answer, refuse };

struct CommandLineOutcome {
  CommandLineAction action = CommandLineAction::run;
  std::string text;           // answer: for standard output; refuse: one line for standard error
  int status = 0;             // the exit status when the program does not run
  bool inUserFolder = false;  // run: in the user's own folder for KORVELA (--documents)
};

// `arguments` without the program's own name.
CommandLineOutcome readCommandLine(std::span<const char* const> arguments,
                                   const ProgramAbout& about);

// What a program writes instead of running: `text`, whole lines, for standard output or standard
// error, and the status to end with.
struct CommandLineReply {
  std::string text;
  bool toStandardError = false;
  int status = 0;
};

// Reads the command line of `main` and does what it asks before the program runs: with
// --documents the program is moved into the user's own folder for KORVELA. The answer, the
// refusal, or the failure to move ("name: why", status 2) when the program is not to run; none
// when it is.
std::optional<CommandLineReply> replyToCommandLine(int argc, char** argv,
                                                   const ProgramAbout& about);

// `text` with every byte that could steer a terminal (control characters, the C1 set, broken
// UTF-8) shown as '?': what the user typed is echoed, never obeyed.
std::string printableText(std::string_view text);

}  // namespace korvela
