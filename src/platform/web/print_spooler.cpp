// Printing on the page: the document goes to the page, which shows it as text in the browser's
// print dialog (there is no print spooler to hand it to) and offers the file as written for
// download. The page takes it at once; the dialog opens once the program waits again.
#include "platform/print_spooler.h"

#include <emscripten.h>

#include <string>

#include "platform/cp866.h"

namespace korvela {

namespace {

// The page's half: true when a page is there to take the document (none under Node.js, where the
// tests run: a machine with no printer). `text` is the document as UTF-8, `bytes` as written.
EM_JS(int, korvela_web_print, (const char* title, const char* text, const char* bytes, int length),
      {
        const take = Module["korvelaPrint"];
        if (!take) return 0;
        return take(UTF8ToString(title), UTF8ToString(text), HEAPU8.slice(bytes, bytes + length))
                   ? 1
                   : 0;
      });

}  // namespace

SpoolOutcome spoolDocument(std::string_view title, std::string_view document,
                           std::chrono::milliseconds, const std::function<void()>&) {
  const std::string name(title);
  const std::string text = cp866ToUtf8(document);
  const bool taken = korvela_web_print(name.c_str(), text.c_str(), document.data(),
                                       static_cast<int>(document.size())) != 0;
  return taken ? SpoolOutcome::printed : SpoolOutcome::notTaken;
}

}  // namespace korvela
