#include "console/line_editor.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/sound.h"

namespace korvela {

namespace {

// A screen cell that follows its text when rows 1-24 scroll. Row 25 never scrolls, so a cell
// there keeps its row; any other row is held as the row plus the scrolls so far.
struct Cell {
  long long row = 1;
  int column = 1;  // 81: the row-full state after column 80
  bool bottom = false;
};

long long scrollsSoFar() {
  return static_cast<long long>(detail::state().scrolls);
}

Cell cursorCell() {
  const auto& s = detail::state();
  if (s.row == screenRows) return {screenRows, s.column, true};
  return {s.row + scrollsSoFar(), s.column, false};
}

void placeAt(const Cell& cell) {
  // A line of at most 255 characters spans five rows, so its cells never scroll off the top.
  const auto row = cell.bottom ? screenRows : static_cast<int>(cell.row - scrollsSoFar());
  detail::placeCursor(row < 1 ? 1 : row, cell.column);
}

Cell after(Cell cell) {
  ++cell.column;
  return cell;
}

constexpr std::size_t tabWidth = 8;

// Shows the cursor in its editing shape while the editor runs, however the editor is left.
class EditingCursor {
 public:
  EditingCursor() { detail::state().editing = true; }
  ~EditingCursor() { detail::state().editing = false; }
  EditingCursor(const EditingCursor&) = delete;
  EditingCursor& operator=(const EditingCursor&) = delete;
  void setShape(bool insert) {
    detail::state().editShape = insert ? CursorShape::halfBlock : CursorShape::underline;
  }
};

class LineEditor {
 public:
  explicit LineEditor(const LineRules& rules) : rules_(rules), start_(cursorCell()) {}

  // The line `text` as if typed, the cursor after it.
  void start(std::string_view text);
  // Applies one key as takeKey gives it; false when the key ends the line.
  bool apply(const std::string& key);
  void showCursor() const { placeAt(pos_ < line_.size() ? cells_[pos_] : endCell()); }
  bool insertMode() const { return insert_; }
  const std::string& line() const { return line_; }
  // The cursor after the last character, in the row-full state when that is in column 80.
  Cell endCell() const { return line_.empty() ? start_ : after(cells_[line_.size() - 1]); }

 private:
  void applyExtended(std::uint8_t scanCode);
  void insertAtCursor(std::size_t count, char c);
  void overwriteAtCursor(char c);
  void erase(std::size_t from, std::size_t count);
  void draw(std::size_t index);
  void redrawFrom(std::size_t from, std::size_t oldLength);
  void wordLeft();
  void wordRight();

  LineRules rules_;
  std::string line_;
  std::size_t pos_ = 0;
  bool insert_ = false;
  Cell start_;
  // Where character i stands, fixed the first time index i is drawn: the cells of a line depend
  // only on its start, and a cell left by a shortened line is reused when it grows again, so
  // the screen scrolls only once for it.
  std::vector<Cell> cells_;
};

void LineEditor::draw(std::size_t index) {
  const auto code = static_cast<std::uint8_t>(line_[index]);
  if (index < cells_.size()) {
    placeAt(cells_[index]);
    detail::drawCharacter(code);
    return;
  }
  // A new place: the placement rules decide it, wrapping past column 80 and scrolling.
  placeAt(index == 0 ? start_ : after(cells_[index - 1]));
  detail::drawCharacter(code);
  auto drawn = cursorCell();
  --drawn.column;
  cells_.push_back(drawn);
}

void LineEditor::redrawFrom(std::size_t from, std::size_t oldLength) {
  for (auto i = from; i < line_.size(); ++i)
    draw(i);
  for (auto i = line_.size(); i < oldLength; ++i) {
    placeAt(cells_[i]);
    detail::drawCharacter(' ');
  }
}

void LineEditor::start(std::string_view text) {
  line_ = text.substr(0, std::min(rules_.longest, maxLineLength));
  redrawFrom(0, 0);
  pos_ = line_.size();
}

void LineEditor::insertAtCursor(std::size_t count, char c) {
  const auto longest = std::min(rules_.longest, maxLineLength);
  const auto fits = line_.size() < longest ? std::min(count, longest - line_.size()) : 0;
  if (fits < count) beep();
  if (fits == 0) return;
  const auto oldLength = line_.size();
  line_.insert(pos_, fits, c);
  redrawFrom(pos_, oldLength);
  pos_ += fits;
}

void LineEditor::overwriteAtCursor(char c) {
  if (pos_ == line_.size()) {
    insertAtCursor(1, c);
    return;
  }
  line_[pos_] = c;
  draw(pos_);
  ++pos_;
}

void LineEditor::erase(std::size_t from, std::size_t count) {
  if (count == 0) return;
  const auto oldLength = line_.size();
  line_.erase(from, count);
  redrawFrom(from, oldLength);
}

void LineEditor::wordLeft() {
  while (pos_ > 0 && line_[pos_ - 1] == ' ')
    --pos_;
  while (pos_ > 0 && line_[pos_ - 1] != ' ')
    --pos_;
}

void LineEditor::wordRight() {
  while (pos_ < line_.size() && line_[pos_] != ' ')
    ++pos_;
  while (pos_ < line_.size() && line_[pos_] == ' ')
    ++pos_;
}

bool LineEditor::apply(const std::string& key) {
  if (key.empty()) return true;
  if (key.size() == 2) {
    applyExtended(static_cast<std::uint8_t>(key[1]));
    return true;
  }
  const auto c = key.front();
  const auto code = static_cast<std::uint8_t>(c);
  if (code >= 32) {
    if (insert_)
      insertAtCursor(1, c);
    else
      overwriteAtCursor(c);
    return true;
  }
  switch (c) {
    case keyEnter:
      return false;
    case keyBackspace:
      if (pos_ > 0) {
        --pos_;
        erase(pos_, 1);
      } else {
        erase(0, line_.empty() ? 0 : 1);
      }
      break;
    case keyTab:  // inserts in either mode; as many blanks as the line still holds
      if (rules_.tabs) insertAtCursor(tabWidth - pos_ % tabWidth, ' ');
      break;
    case keyEsc:
      pos_ = 0;
      erase(0, line_.size());
      break;
    default:  // other control characters leave the line as it is
      break;
  }
  return true;
}

void LineEditor::applyExtended(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::left:
      if (pos_ > 0) --pos_;
      return;
    case scan::right:
      if (pos_ < line_.size()) ++pos_;
      return;
    case scan::home:
      pos_ = 0;
      return;
    case scan::end:
      pos_ = line_.size();
      return;
    case scan::ctrlLeft:
      wordLeft();
      return;
    case scan::ctrlRight:
      wordRight();
      return;
    case scan::ins:
      insert_ = !insert_;
      return;
    case scan::del:
      erase(pos_, pos_ < line_.size() ? 1 : 0);
      return;
    case scan::ctrlEnd:
      erase(pos_, line_.size() - pos_);
      return;
    case scan::up:
    case scan::down:
      beep();
      return;
    default:
      // Alt combinations are refused; unbound function keys and the rest change nothing.
      if (isAltScanCode(scanCode)) beep();
      return;
  }
}

// The markers the line-input bindings give with an Enter after them.
bool endsTheLine(const std::string& key) {
  if (key.size() != 1) return false;
  for (char m : {markerF1, markerF2, markerF3, markerF10})
    if (key.front() == m) return true;
  return false;
}

}  // namespace

bool readLine(std::string& line, const LineRules& rules) {
  LineEditor editor(rules);
  if (rules.goesOn) editor.start(line);
  bool escaped = false;
  char command = 0;
  {
    EditingCursor cursor;
    for (;;) {
      cursor.setShape(editor.insertMode());
      editor.showCursor();
      const auto key = takeKey(true);
      // A marker typed into an answer could make it a command: only a function key gives one.
      if (typedMarker()) {
        beep();
        continue;
      }
      if (rules.escapeLeaves && key.size() == 1 && key.front() == keyEsc) {
        escaped = true;
        break;
      }
      // Typed at the cursor the marker would overwrite a character, or find no room in a full
      // line and leave the answer to its Enter; held, it follows the line as it stands.
      if (rules.keysKeepLine && endsTheLine(key)) {
        command = key.front();
        continue;
      }
      if (!editor.apply(key)) break;
    }
  }
  placeAt(editor.endCell());
  detail::screenNewLine();
  if (escaped) return false;
  line = editor.line();
  if (command != 0) line += command;
  return true;
}

}  // namespace korvela
