// Builds the help file from its readable source: each UTF-8 line of exactly 69 characters
// becomes 69 CP866 bytes and CR LF, one 71-byte record. Any line that would not make a clean
// record stops the build, so a damaged help text never ships.
//
// A line "@name why" is no record but a topic mark: the records after it, up to the next mark,
// are the help topic `name` (a C++ name), which TOPICS.h declares with its record numbers, so
// that the screens name their topics and no record number is written by hand.
//
//   make_help_file SOURCE.txt OUTPUT.dat [TOPICS.h]
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"

namespace {

constexpr std::size_t lineLength = 69;

[[noreturn]] void fail(const std::string& source, std::size_t line, const std::string& why) {
  std::cerr << source << ":" << line << ": " << why << "\n";
  std::exit(1);
}

struct Topic {
  std::string name;
  std::string why;
  std::size_t firstRecord;
  std::size_t lastRecord;
};

// The topic of a mark line (after its '@').
Topic topicOfMark(std::string_view mark, std::size_t firstRecord) {
  const std::size_t end = std::min(mark.find(' '), mark.size());
  Topic topic{std::string(mark.substr(0, end)), "", firstRecord, firstRecord - 1};
  if (end < mark.size()) topic.why = std::string(mark.substr(end + 1));
  return topic;
}

bool isName(std::string_view name) {
  if (name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string topicsHeader(const std::vector<Topic>& topics) {
  std::string text =
      "// The help topics: each screen's records in the help file. Made by make_help_file from "
      "the\n"
      "// topic marks in data/kor_help.txt: edit those, then build the target update_help_file.\n"
      "#pragma once\n\n#include \"accessories/help_topic.h\"\n\nnamespace korvela {\n\n";
  for (const auto& t : topics) {
    if (!t.why.empty()) text += "// " + t.why + "\n";
    text += "inline constexpr HelpTopic " + t.name + "{" + std::to_string(t.firstRecord) + ", " +
            std::to_string(t.lastRecord) + "};\n";
  }
  return text + "\n}  // namespace korvela\n";
}

void write(const std::string& output, const std::string& bytes) {
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) {
    std::remove(output.c_str());
    fail(output, 0, "cannot be written");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: make_help_file SOURCE.txt OUTPUT.dat [TOPICS.h]\n";
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) fail(source, 0, "cannot be read");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!text.empty() && text.back() != '\n') fail(source, 0, "the last line has no line end");

  std::string records;
  std::vector<Topic> topics;
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size();) {
    ++lines;
    std::size_t end = text.find('\n', start);
    const std::size_t next = end + 1;
    if (end > start && text[end - 1] == '\r') --end;  // a checkout with CR LF line ends
    const std::string_view line(text.data() + start, end - start);
    start = next;
    if (line.starts_with('@')) {
      if (!topics.empty() && topics.back().lastRecord < topics.back().firstRecord)
        fail(source, lines, "the topic before this mark has no lines");
      topics.push_back(topicOfMark(line.substr(1), records.size() / (lineLength + 2) + 1));
      if (!isName(topics.back().name)) fail(source, lines, "a topic mark without a name");
      for (std::size_t t = 0; t + 1 < topics.size(); ++t)
        if (topics[t].name == topics.back().name) fail(source, lines, "a topic marked twice");
      continue;
    }
    if (topics.empty()) fail(source, lines, "a line before the first topic mark");
    ++topics.back().lastRecord;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++characters) {
      const auto c = korvela::decodeUtf8(line, i);
      if (!c) fail(source, lines, "malformed UTF-8");
      const auto byte = korvela::cp866Byte(*c);
      if (!byte) fail(source, lines, "a character code page 866 does not have");
      // Control codes would not show on the screen and would shift the rest of the line.
      if (*byte < 0x20 || *byte == 0x7F) fail(source, lines, "a control character");
      records += static_cast<char>(*byte);
    }
    if (characters != lineLength)
      fail(source, lines, std::to_string(characters) + " characters instead of 69");
    records += "\r\n";
  }
  if (topics.empty()) fail(source, lines, "no topic mark");
  if (topics.back().lastRecord < topics.back().firstRecord)
    fail(source, lines, "the last topic has no lines");

  write(argv[2], records);
  if (argc == 4) write(argv[3], topicsHeader(topics));
  return 0;
}
