// Scripted journeys through the whole program on the scripted terminal, ending on a screen worth
// a picture: the README's pictures, the icon and the golden images of the tests are made here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/terminal.h"

namespace korvela {

enum class Journey { title, typicalResult, help, calculator, farewell };

struct JourneyInfo {
  Journey journey;
  std::string_view name;  // the picture's file name, without .png
};
inline constexpr JourneyInfo journeys[] = {{Journey::title, "title"},
                                           {Journey::typicalResult, "result"},
                                           {Journey::help, "help"},
                                           {Journey::calculator, "calculator"},
                                           {Journey::farewell, "farewell"}};

// Plays the journey from the start of the program, in a fresh directory of its own holding a
// copy of `helpFile`, and returns the raster (rasterWidth by rasterHeight) of the last frame the
// program showed. Throws std::runtime_error when the journey does not reach its screen.
std::vector<std::uint32_t> playJourney(Journey journey, const std::filesystem::path& helpFile);

// The same for any keys, all there from the start: the raster of the last frame shown once the
// program has taken them all and waits for more (or ended), with the blink in `phase`.
std::vector<std::uint32_t> playKeys(std::span<const TerminalKey> keys,
                                    const std::filesystem::path& helpFile, BlinkPhase phase = {});

// The same keys, and the text page of that last frame (characters and attributes).
ScreenPage playKeysPage(std::span<const TerminalKey> keys, const std::filesystem::path& helpFile);

}  // namespace korvela
