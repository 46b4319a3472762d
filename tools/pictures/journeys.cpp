/*
 * Runs the whole program without a window on a prepared list of keys and returns the last screen
 * it showed, as raster pixels or as a text page. Every run goes through play(), which works in a
 * temporary directory, feeds the keys through a ScriptedTerminal and keeps what was shown;
 * rasterOf() then draws it. The current directory, the attached terminal and lastKey are shared by
 * the whole process, so runs must follow one another, never overlap.
 */
#include "pictures/journeys.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "platform/raster/raster.h"
#include "platform/scripted_terminal.h"
#include "shell/startup.h"

namespace korvela {

namespace {

namespace fs = std::filesystem;

// The current directory, for the length of one journey: a fresh one under /tmp.
class JourneyDirectory {
 public:
  explicit JourneyDirectory(const fs::path& helpFile) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "korvela-pictures-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    // Copied before the directory changes, so a relative helpFile is still found from the old one.
    fs::copy_file(helpFile, path_ / "kor_help.dat");
    fs::current_path(path_);
  }
  // Goes back first, so the process is not left in a deleted directory. The error_code forms keep
  // the destructor from throwing while another exception is under way.
  ~JourneyDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  JourneyDirectory(const JourneyDirectory&) = delete;
  JourneyDirectory& operator=(const JourneyDirectory&) = delete;

 private:
  fs::path previous_;
  fs::path path_;
};

std::vector<TerminalKey> typicalRoad() {
  std::vector<TerminalKey> keys{TerminalKey::character(' ')};  // past the title
  // Each answer is typed digit by digit and closed with Enter, which with the title's key makes 22
  // keys.
  for (const std::string_view answer : {"24", "4", "500", "500", "500", "500"}) {
    for (char c : answer)
      keys.push_back(TerminalKey::character(static_cast<std::uint8_t>(c)));
    keys.push_back(TerminalKey::character(keyEnter));
  }
  return keys;
}

std::vector<TerminalKey> keysOf(Journey journey) {
  std::vector<TerminalKey> keys;
  if (journey != Journey::title) keys = typicalRoad();
  switch (journey) {
    case Journey::title:
    case Journey::typicalResult:
      break;
    case Journey::help:
      keys.push_back(TerminalKey::extended(scan::f1));
      break;
    case Journey::calculator:
      keys.push_back(TerminalKey::extended(scan::f3));
      for (char c : std::string_view("500*4\r"))
        keys.push_back(TerminalKey::character(static_cast<std::uint8_t>(c)));
      break;
    // Seven presses for six questions: one to the sixth, five more to the first, one to leave it.
    case Journey::farewell:
      // Back from the result screen through every question, then past the first.
      keys.insert(keys.end(), 7, TerminalKey::extended(scan::f10));
      break;
  }
  return keys;
}

// Held by value, because the terminal that recorded the screens is gone once play() returns.
struct Played {
  ScriptedTerminal::Shown shown;
  std::optional<GraphicsPixels> graphics;  // what the surface showed, when it was last shown
};

Played play(std::span<const TerminalKey> keys, const fs::path& helpFile) {
  JourneyDirectory directory(helpFile);
  ScriptedTerminal term;
  for (const auto key : keys)
    term.press(key);
  // Clears what an earlier run in this process left behind, before the new terminal is attached.
  resetConsole();
  lastKey.clear();
  attachTerminal(term);
  // Running out of keys and the program's own end are both normal ends here; the checks after
  // detaching judge the result.
  try {
    startUp();
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnd&) {
  } catch (...) {
    // The terminal is a local, so it must be detached on this way out too.
    detachTerminal();
    throw;
  }
  detachTerminal();
  // Keys left over mean the program ended before the script did.
  if (!term.lastShown() || term.keysLeft() != 0)
    throw std::runtime_error("the program did not take every key");
  if (term.lastShown()->graphics && !term.lastGraphics())
    throw std::runtime_error("no graphics surface was shown");
  // Graphics are passed on only if the last screen was a graphics one, so an earlier surface
  // cannot cover a later text screen.
  return {*term.lastShown(), term.lastShown()->graphics ? term.lastGraphics() : std::nullopt};
}

std::vector<std::uint32_t> rasterOf(const Played& played, BlinkPhase phase) {
  std::vector<std::uint32_t> pixels(std::size_t{rasterWidth} * rasterHeight);
  const Frame frame{played.shown.text, played.shown.cursor,
                    played.graphics ? &*played.graphics : nullptr};
  rasterizeFrame(frame, phase, pixels);
  return pixels;
}

}  // namespace

std::vector<std::uint32_t> playJourney(Journey journey, const fs::path& helpFile) {
  const auto keys = keysOf(journey);
  const Played played = play(keys, helpFile);
  // Farewell must end in graphics and every other journey in text, which catches a script that no
  // longer fits the program's screens.
  if (played.shown.graphics != (journey == Journey::farewell))
    throw std::runtime_error("the journey ended on the wrong screen");
  return rasterOf(played, BlinkPhase{});
}

std::vector<std::uint32_t> playKeys(std::span<const TerminalKey> keys, const fs::path& helpFile,
                                    BlinkPhase phase) {
  // No check of the final screen, as a free script may end on either kind.
  return rasterOf(play(keys, helpFile), phase);
}

ScreenPage playKeysPage(std::span<const TerminalKey> keys, const fs::path& helpFile) {
  return play(keys, helpFile).shown.text;
}

}  // namespace korvela
