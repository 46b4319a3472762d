/*
 * Sorts the arguments into run, answer or refuse, and turns all but a plain run into a reply for
 * the caller to print. readCommandLine only decides; replyToCommandLine acts on the decision and
 * enters the user folder only when the program is going to run. A rejected argument, or the reason
 * a move failed, passes through printableText, which has utf8Sequence split it into characters.
 */
#include "shell/command_line.h"

#include <cstdint>

#include "console/user_folder.h"

namespace korvela {

namespace {

// The length of the UTF-8 sequence that starts `text`, 0 when it is broken or overlong, and the
// code point it holds.
std::size_t utf8Sequence(std::string_view text, char32_t& codePoint) {
  // `text` must not be empty: its first byte is read unchecked.
  const auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong; surrogates
  // and values above 0x10FFFF are refused too.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = utf8Sequence(text, c);
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (length == 0 || control) {
      shown += '?';
      // A broken sequence gives up one byte only, so decoding resumes at the next: E2 41 shows as
      // ?A. A C1 control such as C2 9B goes whole, as one '?'.
      text.remove_prefix(length == 0 ? 1 : length);
    } else {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return shown;
}

CommandLineOutcome readCommandLine(std::span<const char* const> arguments,
                                   const ProgramAbout& about) {
  bool help = false;
  bool version = false;
  bool inUserFolder = false;
  for (const std::string_view argument : arguments) {
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--documents") {
      inUserFolder = true;
    } else {
      // The first unknown argument ends the reading, so it wins even over an earlier --help.
      return {CommandLineAction::refuse,
              std::string(about.name) + ": неизвестный параметр «" + printableText(argument) +
                  "»; параметры: " + std::string(about.name) + " --help",
              2};
    }
  }
  // --help beats --version in either order.
  if (help) return {CommandLineAction::answer, about.help, 0};
  if (version) return {CommandLineAction::answer, about.version, 0};
  CommandLineOutcome run;
  run.inUserFolder = inUserFolder;
  return run;
}

std::optional<CommandLineReply> replyToCommandLine(int argc, char** argv,
                                                   const ProgramAbout& about) {
  const auto options = readCommandLine(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)),
      about);
  if (options.action == CommandLineAction::answer)
    return CommandLineReply{options.text, false, options.status};
  if (options.action == CommandLineAction::refuse)
    return CommandLineReply{options.text + "\n", true, options.status};
  if (options.inUserFolder) {
    if (const auto why = enterUserFolder(); !why.empty())
      return CommandLineReply{std::string(about.name) + ": " + printableText(why) + "\n", true, 2};
  }
  return std::nullopt;
}

}  // namespace korvela
