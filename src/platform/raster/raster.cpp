/*
 * Draws a frame into the image and reports the parts it touched. updateRaster picks the graphics
 * or the text path; each compares the new frame with RasterShown, redraws what differs, passes the
 * changed spans to ChangedBands and finally stores the new frame, clearing the other mode's copy
 * so that a switch of mode redraws everything. rasterizeFrame takes the same path with an empty
 * RasterShown. The result is right only while `shown` and `pixels` stay paired from call to call.
 */
#include "platform/raster/raster.h"

#include <algorithm>
#include <stdexcept>

#include "platform/raster/font_table.h"

namespace korvela {

namespace {

constexpr std::size_t rasterPixels = std::size_t{rasterWidth} * rasterHeight;
constexpr int graphicsWidth = 320;
constexpr int graphicsHeight = 200;
// One scale serves both directions, as 640 / 320 and 400 / 200 are both 2.
constexpr int graphicsScale = rasterWidth / graphicsWidth;

// The cursor's scan lines within the cell: the text mode's underline and its lower half.
constexpr int underlineTop = 13, underlineBottom = 14;
constexpr int halfBlockTop = 8, halfBlockBottom = 15;

void checkSize(std::span<std::uint32_t> pixels) {
  if (pixels.size() < rasterPixels) throw std::invalid_argument("raster image too small");
}

// How one cell looks, everything that decides its pixels.
struct CellLook {
  std::uint8_t code = 0;
  std::uint8_t attribute = 0;
  bool hidden = false;  // blinking text in its off half
  // A bottom above the top is an empty range: no scan line is both >= 0 and <= -1, so a cell
  // without the cursor needs no flag.
  int cursorTop = 0, cursorBottom = -1;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// Also computed for the frame already shown, with its own cursor and phase: two equal looks mean
// equal pixels, so such a cell can be skipped.
CellLook lookOf(const ScreenPage& page, const CursorView& cursor, BlinkPhase phase, int row,
                int column) {
  // Row 2, column 5 gives (160 + 5) * 2 = 330: the character there, its attribute at 331.
  const auto at = static_cast<std::size_t>((row * screenColumns + column) * 2);
  CellLook look{page[at], page[at + 1]};
  look.hidden = (look.attribute & 0x80) && !phase.textOn;
  // The cursor counts from 1, the rows and columns here from 0.
  if (cursor.visible && phase.cursorOn && cursor.row - 1 == row && cursor.column - 1 == column) {
    const bool half = cursor.shape == CursorShape::halfBlock;
    look.cursorTop = half ? halfBlockTop : underlineTop;
    look.cursorBottom = half ? halfBlockBottom : underlineBottom;
  }
  return look;
}

void drawCell(const CellLook& look, int row, int column, std::span<std::uint32_t> pixels) {
  const std::uint32_t fg = textColours[look.attribute & 0x0F];
  // Bit 7 means blinking, which leaves three bits for the background: 0x9E is colour 14 on colour
  // 1, blinking.
  const std::uint32_t bg = textColours[(look.attribute >> 4) & 0x07];
  const Glyph& glyph = codePageGlyphs[look.code];
  std::uint32_t* line = pixels.data() + static_cast<std::size_t>(row * glyphHeight * rasterWidth +
                                                                 column * glyphWidth);
  for (int y = 0; y < glyphHeight; ++y, line += rasterWidth) {
    const bool cursorLine = y >= look.cursorTop && y <= look.cursorBottom;
    // The cursor's lines are solid foreground and come before the hidden test, so the cursor still
    // shows on a character in its off half.
    const unsigned bits = cursorLine    ? 0xFFu
                          : look.hidden ? 0u
                                        : glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < glyphWidth; ++x)
      line[x] = bits & (0x80u >> x) ? fg : bg;
  }
}

void drawGraphicsRow(const GraphicsPixels& surface, int y, int from, int to,
                     std::span<std::uint32_t> pixels) {
  for (int x = from; x < to; ++x) {
    // The mask keeps the index within the four colours whatever the byte holds. Surface pixel (5,
    // 2) fills image columns 10-11 of rows 4-5.
    const std::uint32_t colour =
        graphicsColours[surface[static_cast<std::size_t>(y * graphicsWidth + x)] & 3];
    for (int dy = 0; dy < graphicsScale; ++dy)
      for (int dx = 0; dx < graphicsScale; ++dx)
        pixels[static_cast<std::size_t>((y * graphicsScale + dy) * rasterWidth + x * graphicsScale +
                                        dx)] = colour;
  }
}

// Collects changed spans row by row and merges adjacent rows into one rectangle each.
class ChangedBands {
 public:
  ChangedBands(int unitWidth, int unitHeight) : unitWidth_(unitWidth), unitHeight_(unitHeight) {}
  // Row `row` changed from unit `from` up to, not including, `to`; rows come in order.
  void add(int row, int from, int to) {
    // The merged rectangle covers the union of its rows, so it may take in unchanged cells: text
    // row 3 from 10 to 20 and row 4 from 15 to 30 become columns 10 to 30 of both, in pixels x 80,
    // y 48, 160 by 32.
    if (open_ && row == lastRow_ + 1) {
      first_ = std::min(first_, from);
      end_ = std::max(end_, to);
    } else {
      close();
      open_ = true;
      firstRow_ = row;
      first_ = from;
      end_ = to;
    }
    lastRow_ = row;
  }
  // Closes the band still open, then moves the list out, so it is called once, after the last row.
  std::vector<RasterRect> finish() {
    close();
    return std::move(rects_);
  }

 private:
  void close() {
    if (open_)
      rects_.push_back({first_ * unitWidth_, firstRow_ * unitHeight_, (end_ - first_) * unitWidth_,
                        (lastRow_ - firstRow_ + 1) * unitHeight_});
    open_ = false;
  }
  int unitWidth_, unitHeight_;
  bool open_ = false;
  int firstRow_ = 0, lastRow_ = 0, first_ = 0, end_ = 0;
  std::vector<RasterRect> rects_;
};

std::vector<RasterRect> updateGraphics(RasterShown& shown, const GraphicsPixels& surface,
                                       std::span<std::uint32_t> pixels) {
  const bool all = !shown.graphics;
  ChangedBands bands(graphicsScale, graphicsScale);
  for (int y = 0; y < graphicsHeight; ++y) {
    int from = 0, to = graphicsWidth;
    if (!all) {
      const auto row = static_cast<std::size_t>(y * graphicsWidth);
      // Trims equal pixels from both ends only; those between two changes are redrawn. Changes at
      // 10 and 200 give the span 10 to 201.
      while (from < to && (*shown.graphics)[row + static_cast<std::size_t>(from)] ==
                              surface[row + static_cast<std::size_t>(from)])
        ++from;
      while (to > from && (*shown.graphics)[row + static_cast<std::size_t>(to - 1)] ==
                              surface[row + static_cast<std::size_t>(to - 1)])
        --to;
      if (from == to) continue;
    }
    drawGraphicsRow(surface, y, from, to, pixels);
    bands.add(y, from, to);
  }
  // Stored only after the loop, which still compares against the old surface.
  shown.graphics = surface;
  shown.text.reset();
  return bands.finish();
}

// Whole rows compared at once: the same bytes, no cursor on it before or now, and no blinking
// text that changed phase.
bool rowUnchanged(const RasterShown& shown, const Frame& frame, BlinkPhase phase, int row) {
  // Needs `shown.text` to be set; the caller tests that first. A false only leads to the
  // comparison cell by cell, but a true skips the row, so it must never be wrong.
  const auto begin = static_cast<std::ptrdiff_t>(row * screenColumns * 2);
  const auto end = begin + screenColumns * 2;
  if (!std::equal(frame.text.begin() + begin, frame.text.begin() + end,
                  shown.text->begin() + begin))
    return false;
  // The old position counts too: a row the cursor has left must be redrawn to erase it.
  const bool cursorHere = (frame.cursor.visible && frame.cursor.row - 1 == row) ||
                          (shown.cursor.visible && shown.cursor.row - 1 == row);
  if (cursorHere && (frame.cursor != shown.cursor || phase.cursorOn != shown.phase.cursorOn))
    return false;
  // Starts at the first attribute and steps by two, so character codes are not taken for blink
  // bits.
  if (phase.textOn != shown.phase.textOn)
    for (auto at = begin + 1; at < end; at += 2)
      if (frame.text[static_cast<std::size_t>(at)] & 0x80) return false;
  return true;
}

std::vector<RasterRect> updateText(RasterShown& shown, const Frame& frame, BlinkPhase phase,
                                   std::span<std::uint32_t> pixels) {
  const bool all = !shown.text;
  ChangedBands bands(glyphWidth, glyphHeight);
  for (int row = 0; row < screenRows; ++row) {
    if (!all && rowUnchanged(shown, frame, phase, row)) continue;
    // Starts as an empty span, which remains when no cell differs, as when the cursor moves during
    // its off half.
    int from = screenColumns, to = 0;
    for (int column = 0; column < screenColumns; ++column) {
      const CellLook look = lookOf(frame.text, frame.cursor, phase, row, column);
      if (!all && look == lookOf(*shown.text, shown.cursor, shown.phase, row, column)) continue;
      drawCell(look, row, column, pixels);
      from = std::min(from, column);
      to = column + 1;
    }
    if (from < to) bands.add(row, from, to);
  }
  // The old text, cursor and phase serve every row's comparison, so they are replaced together at
  // the end.
  shown.text = frame.text;
  shown.cursor = frame.cursor;
  shown.phase = phase;
  shown.graphics.reset();
  return bands.finish();
}

}  // namespace

void rasterizeFrame(const Frame& frame, BlinkPhase phase, std::span<std::uint32_t> pixels) {
  RasterShown fresh;
  updateRaster(fresh, frame, phase, pixels);
}

std::vector<RasterRect> updateRaster(RasterShown& shown, const Frame& frame, BlinkPhase phase,
                                     std::span<std::uint32_t> pixels) {
  // Comes before any drawing, because the drawing code does no bounds checks of its own.
  checkSize(pixels);
  return frame.graphics ? updateGraphics(shown, *frame.graphics, pixels)
                        : updateText(shown, frame, phase, pixels);
}

}  // namespace korvela
