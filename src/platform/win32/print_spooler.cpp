// The printer on Windows: the document drawn as text through GDI on the default printer, in a
// fixed-pitch font that has Cyrillic. Raw bytes handed to the spooler would print nothing on most
// printers of today, which take only drawn pages. GDI takes as long as the printer's driver and
// spooler make it (a scheduler that does not answer holds it for good) and cannot be stopped
// from outside: the job is drawn on a thread of its own, waited for only until the bound, and
// then left to give itself up at its next step.
#include "platform/print_spooler.h"

#include <windows.h>
#include <winspool.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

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

// What the drawing thread and the waiting one share; the waiting one may be gone first.
struct PrintJob {
  std::wstring title;
  std::vector<std::wstring> lines;
  std::atomic<bool> givenUp{false};  // the wait is over: nothing more is to reach the printer
  enum Outcome { drawing, printed, refused };
  std::atomic<Outcome> outcome{drawing};
};

bool printLines(PrinterContext& printer, const PrintJob& job) {
  const auto& lines = job.lines;
  const HDC dc = printer.dc();
  if (!printer.selectFont()) return false;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  const int margin = GetDeviceCaps(dc, LOGPIXELSY) / 2;  // half an inch inside the printable area
  const int pageHeight = GetDeviceCaps(dc, VERTRES);
  const int perPage = lineHeight > 0 ? (pageHeight - 2 * margin) / lineHeight : 0;
  if (perPage < 1) return false;

  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = job.title.c_str();
  if (job.givenUp || StartDocW(dc, &document) <= 0) return false;
  bool fine = true;
  std::size_t i = 0;
  do {  // one page at least, an empty one for an empty document
    fine = !job.givenUp && StartPage(dc) > 0;
    for (int row = 0; fine && row < perPage && i < lines.size(); ++row, ++i) {
      const auto& text = lines[i];
      if (!text.empty())
        fine = TextOutW(dc, margin, margin + row * lineHeight, text.c_str(),
                        static_cast<int>(text.size()));
    }
    fine = EndPage(dc) > 0 && fine;
  } while (fine && i < lines.size());
  if (!fine || job.givenUp) {
    AbortDoc(dc);
    return false;
  }
  return EndDoc(dc) > 0;
}

bool print(const PrintJob& job) {
  const std::wstring printer = defaultPrinter();
  if (printer.empty() || job.givenUp) return false;
  PrinterContext context(printer);
  return context && printLines(context, job);
}

DWORD WINAPI drawJob(void* parameter) {
  const std::unique_ptr<std::shared_ptr<PrintJob>> held(
      static_cast<std::shared_ptr<PrintJob>*>(parameter));
  PrintJob& job = **held;
  bool printed = false;
  try {
    printed = print(job);
  } catch (...) {  // memory ran short: the printer took nothing
  }
  job.outcome = printed ? PrintJob::printed : PrintJob::refused;
  return 0;
}

// Given up however the wait is left: at the bound, or by what whileWaiting throws.
class GiveUpOnLeaving {
 public:
  explicit GiveUpOnLeaving(PrintJob& job) : job_(job) {}
  ~GiveUpOnLeaving() { job_.givenUp = true; }
  GiveUpOnLeaving(const GiveUpOnLeaving&) = delete;
  GiveUpOnLeaving& operator=(const GiveUpOnLeaving&) = delete;

 private:
  PrintJob& job_;
};

}  // namespace

SpoolOutcome spoolDocument(std::string_view title, std::string_view document,
                           std::chrono::milliseconds wait,
                           const std::function<void()>& whileWaiting) {
  auto job = std::make_shared<PrintJob>();
  job->title = wideFromCp866(title);
  job->lines = linesOf(document);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto handedOver = std::make_unique<std::shared_ptr<PrintJob>>(job);
  const HANDLE thread = CreateThread(nullptr, 0, drawJob, handedOver.get(), 0, nullptr);
  if (!thread) return SpoolOutcome::notTaken;  // as a spooler that cannot be started
  handedOver.release();
  CloseHandle(thread);
  const GiveUpOnLeaving giveUp(*job);
  for (;;) {
    if (const auto outcome = job->outcome.load(); outcome != PrintJob::drawing)
      return outcome == PrintJob::printed ? SpoolOutcome::printed : SpoolOutcome::notTaken;
    if (std::chrono::steady_clock::now() >= deadline) return SpoolOutcome::notTaken;
    if (whileWaiting) whileWaiting();
    Sleep(10);
  }
}

}  // namespace korvela
