// The pictures the window must show, made without it: plays keys through the scripted terminal
// and draws the last frame the program showed with the raster, in both halves of the cursor's
// blink. The keys are named as xdotool names them, so that the end-to-end test sends the same.
//
//   window_reference HELP_FILE OUTPUT_PREFIX KEY...    writes PREFIX-on.png and PREFIX-off.png
//
// A KEY is an X key name (Return, Escape, BackSpace, Tab, space, Left, Right, Up, Down, Home,
// End, Prior, Next, F1..F12, a digit or a letter) or type:TEXT, each character of the UTF-8 TEXT.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "console/console.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/raster.h"
#include "platform/scripted_terminal.h"
#include "shell/startup.h"

namespace {

using namespace korvela;
namespace fs = std::filesystem;

bool pressKey(ScriptedTerminal& term, const std::string& name) {
  static const std::map<std::string, TerminalKey> named = {
      {"Return", TerminalKey::character(keyEnter)},
      {"Escape", TerminalKey::character(keyEsc)},
      {"BackSpace", TerminalKey::character(keyBackspace)},
      {"Tab", TerminalKey::character(keyTab)},
      {"space", TerminalKey::character(' ')},
      {"Left", TerminalKey::extended(scan::left)},
      {"Right", TerminalKey::extended(scan::right)},
      {"Up", TerminalKey::extended(scan::up)},
      {"Down", TerminalKey::extended(scan::down)},
      {"Home", TerminalKey::extended(scan::home)},
      {"End", TerminalKey::extended(scan::end)},
      {"Prior", TerminalKey::extended(scan::pgUp)},
      {"Next", TerminalKey::extended(scan::pgDn)},
      {"F11", TerminalKey::extended(scan::f11)},
      {"F12", TerminalKey::extended(scan::f12)},
  };
  if (const auto it = named.find(name); it != named.end()) {
    term.press(it->second);
    return true;
  }
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    const int n = std::stoi(name.substr(1));
    if (n < 1 || n > 10) return false;
    term.extended(static_cast<std::uint8_t>(scan::f1 + n - 1));
    return true;
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    term.character(name[0]);
    return true;
  }
  if (name.rfind("type:", 0) == 0) {
    const std::string text = name.substr(5);
    for (std::size_t i = 0; i < text.size();) {
      const auto c = decodeUtf8(text, i);
      const auto b = c ? cp866Byte(*c) : std::nullopt;
      if (!b) return false;
      term.press(TerminalKey::character(*b));
    }
    return true;
  }
  return false;
}

bool writePng(const fs::path& path, const std::vector<std::uint32_t>& pixels) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << encodePng(pixels, rasterWidth, rasterHeight);
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: window_reference HELP_FILE OUTPUT_PREFIX KEY...\n";
    return 2;
  }
  const fs::path helpFile = fs::absolute(argv[1]);
  const fs::path prefix = fs::absolute(argv[2]);
  ScriptedTerminal term;
  for (int i = 3; i < argc; ++i) {
    if (!pressKey(term, argv[i])) {
      std::cerr << "window_reference: no such key: " << argv[i] << "\n";
      return 2;
    }
  }
  // The program's files (report, crash log) land in a directory of its own.
  char pattern[] = "/tmp/korvela-reference-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path dir = pattern;
  fs::copy_file(helpFile, dir / "kor_help.dat");
  fs::current_path(dir);
  attachTerminal(term);
  try {
    startUp();
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnd&) {
  }
  detachTerminal();
  std::error_code ignored;
  fs::remove_all(dir, ignored);

  const auto& shown = term.lastShown();
  if (!shown || term.keysLeft() != 0) {
    std::cerr << "window_reference: the keys did not all reach the program\n";
    return 1;
  }
  const Frame frame{shown->text, shown->cursor,
                    shown->graphics && term.lastGraphics() ? &*term.lastGraphics() : nullptr};
  std::vector<std::uint32_t> pixels(std::size_t{rasterWidth} * rasterHeight);
  for (const bool on : {true, false}) {
    rasterizeFrame(frame, BlinkPhase{on, true}, pixels);
    if (!writePng(prefix.string() + (on ? "-on.png" : "-off.png"), pixels)) {
      std::cerr << "window_reference: cannot write " << prefix.string() << "\n";
      return 1;
    }
  }
  return 0;
}
