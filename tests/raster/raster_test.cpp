/*
 * Checks the drawing of a text page or a graphics surface into a 640 by 400 image of 0xRRGGBB
 * pixels, and the timing of the blinking. The fixture's page, cursor and pixels serve as input and
 * output: a test fills cells with put(), draws, and reads single pixels back. One test sets
 * incremental updates against a full drawing of the same frame, so the two ways of drawing must
 * agree pixel for pixel. The blink times are checked apart from any image.
 */
#include "platform/raster/raster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/page_text.h"

namespace korvela {
namespace {

using namespace std::chrono_literals;

// The page starts as zeros, code 0 in black on black, so a cell that no test wrote reads back as
// 0x000000 and any stray ink shows.
class Raster : public ::testing::Test {
 protected:
  Raster() { page.fill(0); }
  // Rows and columns count from 1, as in cellPixel(). A cell is two bytes, the character code and
  // then its attribute.
  void put(int row, int column, std::uint8_t code, std::uint8_t attribute) {
    const auto at = testing::cellOffset(row, column);
    page[at] = code;
    page[at + 1] = attribute;
  }
  void draw(BlinkPhase phase = {}, const GraphicsPixels* graphics = nullptr) {
    rasterizeFrame({page, cursor, graphics}, phase, pixels);
  }
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * rasterWidth + x)];
  }
  // The cell's pixel rows, each as the colour of its left and right halves (0 when mixed).
  std::uint32_t cellPixel(int row, int column, int x, int y) const {
    // Cells are 8 by 16 pixels, so row 7, column 33 begins at x = 32 * 8 = 256, y = 6 * 16 = 96.
    return at((column - 1) * glyphWidth + x, (row - 1) * glyphHeight + y);
  }

  ScreenPage page;
  CursorView cursor;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(rasterWidth * rasterHeight);
};

// 0xDD, the left half block: ink in columns 0-3 only, so one cell shows both its colours.
constexpr std::uint8_t leftHalf = 0xDD;

// The low four bits of an attribute choose the ink and bits 4-6 the paper. 0x1E is ink 14, yellow,
// on paper 1, blue; 0x9E has the same colours with bit 7 set, so in the off half its ink is drawn
// as blue too, while 0x1E stays yellow.
TEST_F(Raster, AttributesGiveTheTextModesColours) {
  struct Case {
    std::uint8_t attribute;
    bool textOn;
    std::uint32_t ink, paper;
  };
  const Case cases[] = {
      {0x07, true, 0xAAAAAA, 0x000000},
      {0x1E, true, 0xFFFF55, 0x0000AA},
      {0x4F, true, 0xFFFFFF, 0xAA0000},
      {0x5B, true, 0x55FFFF, 0xAA00AA},
      {0x30, true, 0x000000, 0x00AAAA},
      {0x62, true, 0x00AA00, 0xAA5500},
      {0x78, true, 0x555555, 0xAAAAAA},
      {0x09, true, 0x5555FF, 0x000000},
      {0x0A, true, 0x55FF55, 0x000000},
      {0x0C, true, 0xFF5555, 0x000000},
      {0x0D, true, 0xFF55FF, 0x000000},
      {0x01, true, 0x0000AA, 0x000000},
      {0x03, true, 0x00AAAA, 0x000000},
      {0x04, true, 0xAA0000, 0x000000},
      {0x05, true, 0xAA00AA, 0x000000},
      {0x06, true, 0xAA5500, 0x000000},
      // Bit 7 blinks: the background has three bits, and the text goes in the off half.
      {0xF0, true, 0x000000, 0xAAAAAA},
      {0x9E, true, 0xFFFF55, 0x0000AA},
      {0x9E, false, 0x0000AA, 0x0000AA},
      {0x1E, false, 0xFFFF55, 0x0000AA}};
  for (const auto& c : cases) {
    put(7, 33, leftHalf, c.attribute);
    draw({true, c.textOn});
    for (int y = 0; y < glyphHeight; ++y) {
      // Columns 0 and 3 are the two ends of the ink half, 4 and 7 those of the paper half, so a
      // glyph shifted or mirrored by even one pixel fails.
      ASSERT_EQ(cellPixel(7, 33, 0, y), c.ink) << std::hex << int{c.attribute} << " row " << y;
      ASSERT_EQ(cellPixel(7, 33, 3, y), c.ink) << std::hex << int{c.attribute};
      ASSERT_EQ(cellPixel(7, 33, 4, y), c.paper) << std::hex << int{c.attribute};
      ASSERT_EQ(cellPixel(7, 33, 7, y), c.paper) << std::hex << int{c.attribute};
    }
    // The four pixels that touch the cell from the left, right, above and below.
    EXPECT_EQ(cellPixel(7, 32, 7, 0), 0u) << "the neighbours are untouched";
    EXPECT_EQ(cellPixel(7, 34, 0, 0), 0u);
    EXPECT_EQ(cellPixel(6, 33, 0, 15), 0u);
    EXPECT_EQ(cellPixel(8, 33, 0, 0), 0u);
  }
}

// Full blocks in two opposite corners and the middle, checked at their own corners and just
// outside. Row 13, column 41 covers x 320-327 and y 192-207.
TEST_F(Raster, CellsSitOnTheirGrid) {
  put(1, 1, 0xDB, 0x0F);
  put(25, 80, 0xDB, 0x0E);
  put(13, 41, 0xDB, 0x0C);
  draw();
  EXPECT_EQ(at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(at(7, 15), 0xFFFFFFu);
  EXPECT_EQ(at(8, 0), 0u);
  EXPECT_EQ(at(0, 16), 0u);
  EXPECT_EQ(at(632, 384), 0xFFFF55u);
  EXPECT_EQ(at(639, 399), 0xFFFF55u);
  EXPECT_EQ(at(631, 399), 0u);
  EXPECT_EQ(at(320, 192), 0xFF5555u);
  EXPECT_EQ(at(327, 207), 0xFF5555u);
  EXPECT_EQ(at(319, 192), 0u);
}

// The cell holds a space, so whatever is not paper must be the cursor. Its colour is the
// attribute's ink, 0xFFFF55 for both attributes.
TEST_F(Raster, TheCursorIsAnUnderlineOrTheLowerHalfInTheTextColour) {
  struct Case {
    CursorShape shape;
    bool visible, on;
    int top, bottom;  // the cursor's pixel rows; none when top > bottom
  };
  const Case cases[] = {{CursorShape::underline, true, true, 13, 14},
                        {CursorShape::halfBlock, true, true, 8, 15},
                        {CursorShape::underline, true, false, 1, 0},
                        {CursorShape::halfBlock, false, true, 1, 0}};
  for (const auto& c : cases) {
    for (std::uint8_t attribute : {0x1E, 0x9E}) {  // also over blinking text in its off half
      put(25, 80, ' ', attribute);
      cursor = {25, 80, c.visible, c.shape};
      // The phase is {cursorOn, textOn}. Text stays in its off half throughout, which must not
      // hide the cursor over the blinking 0x9E.
      draw({c.on, false});
      for (int y = 0; y < glyphHeight; ++y)
        for (int x = 0; x < glyphWidth; ++x)
          ASSERT_EQ(cellPixel(25, 80, x, y), y >= c.top && y <= c.bottom ? 0xFFFF55u : 0x0000AAu)
              << static_cast<int>(c.shape) << " " << c.visible << c.on << " at " << x << "," << y;
    }
  }
}

// A surface pixel (x, y) covers the image pixels 2x to 2x + 1 and 2y to 2y + 1: (160, 100) fills
// 320-321 by 200-201, and the last one, (319, 199), ends exactly at the image's corner.
TEST_F(Raster, TheSurfaceIsDoubledInItsFourColours) {
  GraphicsPixels surface{};
  surface[0] = 1;
  surface[199 * 320 + 319] = 3;
  surface[100 * 320 + 160] = 2;
  put(1, 1, 0xDB, 0x0F);  // the text page is not shown meanwhile
  draw({}, &surface);
  EXPECT_EQ(at(0, 0), 0x55FFFFu);
  EXPECT_EQ(at(1, 1), 0x55FFFFu);
  EXPECT_EQ(at(2, 0), 0u);
  EXPECT_EQ(at(0, 2), 0u);
  EXPECT_EQ(at(320, 200), 0xFF55FFu);
  EXPECT_EQ(at(321, 201), 0xFF55FFu);
  EXPECT_EQ(at(319, 199), 0u);
  EXPECT_EQ(at(638, 398), 0xFFFFFFu);
  EXPECT_EQ(at(639, 399), 0xFFFFFFu);
}

TEST_F(Raster, AnImageTooSmallIsRefused) {
  // One pixel short, the nearest size that must be refused.
  std::vector<std::uint32_t> small(rasterWidth * rasterHeight - 1);
  EXPECT_THROW(rasterizeFrame({page, cursor}, {}, small), std::invalid_argument);
}

// Random changes, cursor moves, blink phases and switches to the surface and back: after each
// update the image is what a full drawing gives, and every pixel that changed lies in a returned
// rectangle.
TEST_F(Raster, UpdatesRedrawExactlyWhatChanged) {
  std::mt19937 random(20261223);
  // Gives 0 to n - 1; n must be above zero. The plain remainder, unlike a standard distribution,
  // gives the same numbers with every library, so a failing step can be repeated.
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (std::size_t i = 0; i < page.size(); i += 2) {
    page[i] = static_cast<std::uint8_t>(pick(256));
    page[i + 1] = static_cast<std::uint8_t>(pick(256));
  }
  GraphicsPixels surface{};
  bool graphics = false;
  BlinkPhase phase;
  // What the image already shows, carried from one update to the next. It belongs to `pixels`:
  // drawing into that buffer by another way in between would leave the two out of step.
  RasterShown shown;
  std::vector<std::uint32_t> full(pixels.size());

  // With nothing shown yet the first update has to draw the whole image, and reports it as one
  // rectangle.
  auto rects = updateRaster(shown, {page, cursor}, phase, pixels);
  ASSERT_EQ(rects, (std::vector<RasterRect>{{0, 0, rasterWidth, rasterHeight}}));
  EXPECT_TRUE(updateRaster(shown, {page, cursor}, phase, pixels).empty()) << "nothing changed";

  for (int step = 0; step < 150; ++step) {
    // Values 5-7 fall to the default, so changes to the page are the likeliest step. The surface
    // may also change while it is hidden, and the page while the surface covers it; the next
    // switch must then bring those changes out.
    switch (pick(8)) {
      case 0:
        phase.cursorOn = !phase.cursorOn;
        break;
      case 1:
        phase.textOn = !phase.textOn;
        break;
      case 2:
        cursor = {1 + pick(25), 1 + pick(80), pick(4) != 0,
                  pick(2) ? CursorShape::underline : CursorShape::halfBlock};
        break;
      case 3:
        graphics = !graphics;
        break;
      case 4:
        for (int n = pick(50); n >= 0; --n)
          surface[static_cast<std::size_t>(pick(320 * 200))] = static_cast<std::uint8_t>(pick(4));
        break;
      default:
        for (int n = pick(6); n >= 0; --n)
          page[static_cast<std::size_t>(pick(static_cast<int>(page.size())))] =
              static_cast<std::uint8_t>(pick(256));
    }
    // Kept to find the pixels this update changed, since the update writes over the image in
    // place.
    const std::vector<std::uint32_t> before = pixels;
    const Frame frame{page, cursor, graphics ? &surface : nullptr};
    rects = updateRaster(shown, frame, phase, pixels);
    // The full drawing goes into its own buffer, so it cannot repair an image the update got
    // wrong.
    rasterizeFrame(frame, phase, full);
    ASSERT_TRUE(pixels == full) << "step " << step;

    std::vector<int> covered(pixels.size(), 0);
    // A rectangle may not begin above the bottom of the one before, so no two share a pixel row.
    int lastBottom = 0;
    for (const auto& r : rects) {
      ASSERT_TRUE(r.x >= 0 && r.y >= lastBottom && r.width > 0 && r.height > 0 &&
                  r.x + r.width <= rasterWidth && r.y + r.height <= rasterHeight)
          << "step " << step << ": in order from the top, apart, inside the image";
      lastBottom = r.y + r.height;
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
          covered[static_cast<std::size_t>(y * rasterWidth + x)] = 1;
    }
    // The check goes one way: a changed pixel must be covered, but a rectangle may also hold
    // pixels that stayed the same.
    for (std::size_t p = 0; p < pixels.size(); ++p)
      ASSERT_TRUE(pixels[p] == before[p] || covered[p])
          << "step " << step << ": pixel " << p % rasterWidth << "," << p / rasterWidth
          << " changed outside the rectangles";
  }
}

// The cursor is on for 8 frames and off for 8, text on for 16 and off for 16. Frame 24 begins at
// 342857142.9 ns, so at 342857143 ns both are off; frame 32 begins the cycle again. The year-long
// case has a frame number too large for a signed 32-bit integer.
TEST(Blink, TheCursorBlinksEvery16FramesAndTextEvery32At70Hz) {
  struct Case {
    Nanoseconds at;
    bool cursorOn, textOn;
  };
  // A frame is 1/70 s: frame 8 begins at 114285714.3 ns, frame 16 at 228571428.6 ns.
  const Case cases[] = {
      {0ns, true, true},          {114285714ns, true, true},
      {114285715ns, false, true}, {228571428ns, false, true},
      {228571429ns, true, false}, {342857143ns, false, false},
      {457142858ns, true, true},  {1s, true, true},                             // frame 70
      {-5s, true, true},          {std::chrono::hours(24 * 365), true, true}};  // frame 2207520000
  for (const auto& c : cases) {
    EXPECT_EQ(blinkPhaseAt(c.at), (BlinkPhase{c.cursorOn, c.textOn})) << c.at.count();
  }
  // The answer is the first whole nanosecond inside the new frame, so the frame's start is rounded
  // up. Asked at a change, it gives the following one, not the same moment again.
  EXPECT_EQ(nextBlinkChange(0ns), 114285715ns);
  EXPECT_EQ(nextBlinkChange(114285715ns), 228571429ns);
  // The phase holds until the change and changes at it.
  for (const Nanoseconds t :
       std::initializer_list<Nanoseconds>{0ns, 3ms, 114285715ns, 999ms, std::chrono::hours(30)}) {
    const Nanoseconds next = nextBlinkChange(t);
    EXPECT_EQ(blinkPhaseAt(next - 1ns), blinkPhaseAt(t)) << t.count();
    EXPECT_NE(blinkPhaseAt(next), blinkPhaseAt(t)) << t.count();
  }
}

}  // namespace
}  // namespace korvela
