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
    fs::copy_file(helpFile, path_ / "kor_help.dat");
    fs::current_path(path_);
  }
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

void typicalRoad(ScriptedTerminal& term) {
  term.character(' ');  // past the title
  for (const char* answer : {"24", "4", "500", "500", "500", "500"})
    term.type(answer).character(keyEnter);
}

void script(Journey journey, ScriptedTerminal& term) {
  switch (journey) {
    case Journey::title:
      return;
    case Journey::typicalResult:
      return typicalRoad(term);
    case Journey::help:
      typicalRoad(term);
      term.extended(scan::f1);
      return;
    case Journey::calculator:
      typicalRoad(term);
      term.extended(scan::f3).type("500*4");
      term.character(keyEnter);
      return;
    case Journey::farewell:
      // Back from the result screen through every question, then past the first.
      typicalRoad(term);
      for (int i = 0; i < 7; ++i)
        term.extended(scan::f10);
      return;
  }
}

}  // namespace

std::vector<std::uint32_t> playJourney(Journey journey, const fs::path& helpFile) {
  JourneyDirectory directory(helpFile);
  ScriptedTerminal term;
  script(journey, term);
  resetConsole();
  lastKey.clear();
  attachTerminal(term);
  try {
    startUp();
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnd&) {
  } catch (...) {
    detachTerminal();
    throw;
  }
  detachTerminal();

  const auto& shown = term.lastShown();
  if (!shown || term.keysLeft() != 0) throw std::runtime_error("the journey did not run through");
  if (shown->graphics != (journey == Journey::farewell) ||
      (shown->graphics && !term.lastGraphics()))
    throw std::runtime_error("the journey ended on the wrong screen");
  std::vector<std::uint32_t> pixels(std::size_t{rasterWidth} * rasterHeight);
  const Frame frame{shown->text, shown->cursor, shown->graphics ? &*term.lastGraphics() : nullptr};
  rasterizeFrame(frame, BlinkPhase{}, pixels);
  return pixels;
}

}  // namespace korvela
