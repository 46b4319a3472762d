// The printer on Windows: the document drawn as text through GDI on the default printer, in a
// fixed-pitch font that has Cyrillic. Raw bytes handed to the spooler would print nothing on most
// printers of today, which take only drawn pages.
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "console/print_spooler.h"
#include "platform/wide_text_win32.h"

namespace korvela {

namespace {

// The document's lines.
std::vector<std::wstring> linesOf(std::string_view document) {
  std::vector<std::wstring> lines;
  std::string line;
  for (char c : document) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(wideFromCp866(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(wideFromCp866(line));
  return lines;
}

std::wstring defaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

class PrinterContext {
 public:
  explicit PrinterContext(const std::wstring& printer)
      : dc_(CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr)) {}
  // The DC goes first: a font still selected into one is not freed by DeleteObject.
  ~PrinterContext() {
    if (dc_) DeleteDC(dc_);
    if (font_) DeleteObject(font_);
  }
  PrinterContext(const PrinterContext&) = delete;
  PrinterContext& operator=(const PrinterContext&) = delete;

  explicit operator bool() const { return dc_ != nullptr; }
  HDC dc() const { return dc_; }
  // Courier New of 10 points, the size of a typewriter's Pica: 80 columns fit any page.
  bool selectFont() {
    const int height = -MulDiv(10, GetDeviceCaps(dc_, LOGPIXELSY), 72);
    font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        FIXED_PITCH | FF_MODERN, L"Courier New");
    return font_ && SelectObject(dc_, font_) != nullptr;
  }

 private:
  HDC dc_;
  HFONT font_ = nullptr;
};

bool printLines(PrinterContext& printer, const std::wstring& title,
                const std::vector<std::wstring>& lines) {
  const HDC dc = printer.dc();
  if (!printer.selectFont()) return false;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  const int margin = GetDeviceCaps(dc, LOGPIXELSY) / 2;  // half an inch inside the printable area
  const int pageHeight = GetDeviceCaps(dc, VERTRES);
  const int perPage = lineHeight > 0 ? (pageHeight - 2 * margin) / lineHeight : 0;
  if (perPage < 1) return false;

  DOCINFOW job{};
  job.cbSize = sizeof job;
  job.lpszDocName = title.c_str();
  if (StartDocW(dc, &job) <= 0) return false;
  bool fine = true;
  std::size_t i = 0;
  do {  // one page at least, an empty one for an empty document
    fine = StartPage(dc) > 0;
    for (int row = 0; fine && row < perPage && i < lines.size(); ++row, ++i) {
      const auto& text = lines[i];
      if (!text.empty())
        fine = TextOutW(dc, margin, margin + row * lineHeight, text.c_str(),
                        static_cast<int>(text.size()));
    }
    fine = EndPage(dc) > 0 && fine;
  } while (fine && i < lines.size());
  if (!fine) {
    AbortDoc(dc);
    return false;
  }
  return EndDoc(dc) > 0;
}

}  // namespace

bool spoolDocument(std::string_view title, std::string_view document,
                   const std::function<void()>& /*whileWaiting*/) {
  const std::wstring printer = defaultPrinter();
  if (printer.empty()) return false;
  PrinterContext context(printer);
  if (!context) return false;
  return printLines(context, wideFromCp866(title), linesOf(document));
}

}  // namespace korvela
