#include "console/command_shell.h"

#include <optional>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/files.h"
#include "console/print_spooler.h"
#include "console/screen.h"

namespace korvela {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Words split at blanks; a redirection sign is a word of its own, written together or apart.
std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (isBlank(c) || c == '>') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (c == '>') words.emplace_back(1, c);
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool sameWord(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != keyword[i]) return false;
  }
  return true;
}

// A name in the current directory and nothing else: no folder, no drive, no wildcard, no
// character a shell or lp would read as more than a name.
bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.front() == '-') return false;
  for (char c : name) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

// The file of "copy <file> prn [> nul]", keywords in any case; nothing for any other line.
std::optional<std::string> printedFile(std::string_view line) {
  const auto words = wordsOf(line);
  const bool toPrinter =
      words.size() >= 3 && sameWord(words[0], "copy") && sameWord(words[2], "prn");
  const bool quiet = words.size() == 5 && words[3] == ">" && sameWord(words[4], "nul");
  if (!toPrinter || (words.size() != 3 && !quiet) || !isPlainName(words[1])) return std::nullopt;
  return words[1];
}

}  // namespace

void runCommand(std::string_view commandLine) {
  presentScreen();
  const auto file = printedFile(commandLine);
  if (!file) raiseFailure(error::argumentOutOfRange);  // a command this system cannot start
  // A file that cannot be read prints nothing, which a copy command says only on its own output.
  if (const auto text = readWholeFile(*file)) spoolDocument(*file, *text);
}

}  // namespace korvela
