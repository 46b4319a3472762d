/*
 * Builds the --version and --help texts of the terminal and window programs from string pieces
 * fixed at compile time. Where the wording depends on the system, a constant picks the Windows or
 * the POSIX piece, and the two functions at the end join the pieces in reading order into a
 * ProgramAbout. Both programs share the options and versionText, while the window program's help
 * sends the reader to korvela --help for keys and files. Nothing here checks the wording against
 * the program's behaviour, so a change there must be carried over by hand.
 */
#include "shell/about.h"

#include "console/build_info.h"
#include "platform/host_system.h"

namespace korvela {

namespace {

// Both wordings are compiled on every system, so build::installedHelpFile has to exist in a
// Windows build too. Any system other than Windows gets the POSIX texts.
constexpr bool onWindows = hostSystem == HostSystem::windows;

// UTF-8, for the user's terminal; kept within 80 columns.
constexpr std::string_view helpBeforeOptions =
    "Использование: korvela [--help | --version | --documents]\n"
    "\n"
    "КОРВЕЛА — полноэкранная программа для терминала 80×25: план внутривенной\n"
    "инфузии, которую вводят несколькими капельницами одну за другой. По суммарной\n"
    "длительности (1–36 ч), числу капельниц (2–12) и объему каждой (10–9999.9 мл)\n"
    "она рассчитывает длительность и скорость каждой капельницы (капель в минуту,\n"
    "20 капель в 1 мл): таблица, полосы и отчет для печати. Минуты можно\n"
    "переносить между соседними капельницами.\n"
    "Цифры — подспорье для планирования: сверяйте их с назначением врача.\n"
    "\n"
    "Параметры:\n";

// Stops where the place of the installed copy is put in on a line of its own. Descriptions are
// indented by 16: 2 spaces, the 12 characters of kor_help.dat and 2 more.
constexpr std::string_view helpBeforeFiles =
    "Без параметров программа открывает титульный экран.\n"
    "\n"
    "Файлы в текущей папке:\n"
    "  kor_help.dat  текст помощи (F1), только читается; если его здесь нет,\n"
    "                читается установленная копия\n";

// Goes on with the sentence broken off for the installed copy, hence the start in mid-sentence.
// The file names are typed out: kor-!!!!.err must stay equal to crashLogName in shell/errortrap.h.
constexpr std::string_view helpAfterFiles =
    "                (здесь ничего не создается), а без нее — создается пустым\n"
    "  kor_prn_.tmp  отчет, записывается заново при каждой печати (F9)\n"
    "  kor_bed_.tmp  лист у постели, записывается заново при каждой его печати\n"
    "  kor-!!!!.err  журнал сбоев, дописывается при неожиданной ошибке\n"
    "\n"
    "Клавиши:\n"
    "  вопросы      Enter — ответ; F10 — предыдущий вопрос, на первом — выход\n"
    "  результаты   Up/Down, PgUp/PgDn, Home/End — выбор границы между капельницами;\n"
    "               Left/Right — минута через границу; F9 — печать; F10, Esc — назад;\n"
    "               F5 — панель у постели\n"
    "  у постели    часы, мл/ч и целые капли; F4 — время начала, F6 — капель в мл,\n"
    "               F7 — замер, F8 — способ А/Б, F9 — печать листа у постели;\n"
    "               PgUp/PgDn, Up/Down — листать строки под капельницами;\n"
    "               F10, Esc — назад\n"
    "  везде        F1 — помощь, F2 — заставка, F3 — калькулятор\n"
    "  помощь       Up/Down, PgUp/PgDn, Home/End — по тексту; Esc, F10 — закрыть\n"
    "  калькулятор  + - * / и Enter; Esc — сброс, еще раз Esc — закрыть\n"
    "  заставка     любая клавиша — закрыть, F3 — калькулятор\n"
    "  выход        F10 на первом вопросе, затем любая клавиша\n"
    "\n";

// Where the Linux program's installed help file is; what it takes from its environment, and its
// exit statuses.
constexpr std::string_view posixInstalledCopy = build::installedHelpFile;
// Status 1 for a lost terminal comes from runProgram; programMain itself returns 2 when it catches
// BackendUnavailable.
constexpr std::string_view posixHelpEnd =
    "Окружение:\n"
    "  PRINTER, LPDEST  принтер для отчета (печать через lp, иначе принтер\n"
    "                   по умолчанию)\n"
    "  TERM             тип терминала: не меньше 80×25, UTF-8 (при локали\n"
    "                   не в UTF-8 программа берет C.UTF-8)\n"
    "\n"
    "Код завершения:\n"
    "  0  выход по F10 на первом вопросе\n"
    "  1  неожиданная ошибка (запись в kor-!!!!.err) или потерянный терминал\n"
    "  2  неизвестный параметр, непригодный терминал или нет папки для --documents\n";
// The same for korvela.exe on the Windows console, which reads no environment variable.
constexpr std::string_view windowsInstalledCopy = "копия рядом с korvela.exe";
constexpr std::string_view windowsHelpEnd =
    "Консоль: окно не меньше 80×25; отчет печатается на принтер по умолчанию.\n"
    "\n"
    "Код завершения:\n"
    "  0  выход по F10 на первом вопросе\n"
    "  1  неожиданная ошибка (запись в kor-!!!!.err)\n"
    "  2  неизвестный параметр или ввод программы — не консоль\n";
// Fills one help line indented by 16, which leaves it 64 of the 80 columns. Count characters, not
// bytes: the Windows text has 25 characters but 36 bytes, as a Cyrillic letter takes two in UTF-8.
constexpr std::string_view installedCopy = onWindows ? windowsInstalledCopy : posixInstalledCopy;
constexpr std::string_view helpEnd = onWindows ? windowsHelpEnd : posixHelpEnd;

// The window program: what differs from the terminal program, and where the rest is said.
constexpr std::string_view windowHelpBeforeOptions =
    "Использование: korvela-window [--help | --version | --documents]\n"
    "\n"
    "КОРВЕЛА в собственном окне: та же программа, что korvela (план внутривенной\n"
    "инфузии, которую вводят несколькими капельницами одну за другой), со шрифтом\n"
    "и цветами текстового режима 80×25 и звуковыми сигналами.\n"
    "Цифры — подспорье для планирования: сверяйте их с назначением врача.\n"
    "\n"
    "Параметры:\n";

// The scale is the largest whole multiple that fits both ways: a 1920 by 1080 screen allows 3
// across but 2 down, so the picture is 1280 by 800 with black margins of 320 at each side and 140
// above and below.
constexpr std::string_view windowHelpAfterOptions =
    "Без параметров программа открывает окно с титульным экраном.\n"
    "\n"
    "Окно 640×400; растянутое — в целое число раз, по центру на черном;\n"
    "Alt+Enter — во весь экран и обратно. Клавиши, файлы в текущей папке и печать\n"
    "те же, что у korvela (korvela --help).\n"
    "\n";

// A closed window gives status 1 because the window backend then throws TerminalLost when asked
// for a key; one that could not be opened gives 2.
constexpr std::string_view posixWindowHelpEnd =
    "Окружение:\n"
    "  DISPLAY, WAYLAND_DISPLAY  дисплей для окна (X11 или Wayland)\n"
    "  SDL_AUDIODRIVER           звуковой драйвер SDL (без него — первый рабочий)\n"
    "  PRINTER, LPDEST           принтер для отчета, как у korvela\n"
    "\n"
    "Код завершения:\n"
    "  0  выход по F10 на первом вопросе\n"
    "  1  неожиданная ошибка (запись в kor-!!!!.err) или закрытое окно\n"
    "  2  неизвестный параметр, нет дисплея для окна или папки для --documents\n";
// korvela-window.exe: Windows' own display and default printer.
constexpr std::string_view windowsWindowHelpEnd =
    "Окружение:\n"
    "  SDL_AUDIODRIVER  звуковой драйвер SDL (без него — первый рабочий)\n"
    "\n"
    "Код завершения:\n"
    "  0  выход по F10 на первом вопросе\n"
    "  1  неожиданная ошибка (запись в kor-!!!!.err) или закрытое окно\n"
    "  2  неизвестный параметр или окно не открылось\n";
constexpr std::string_view windowHelpEnd = onWindows ? windowsWindowHelpEnd : posixWindowHelpEnd;

// The options of both programs; where --documents works is said in the system's own terms.
constexpr std::string_view windowsOptions =
    "  --help       эта справка\n"
    "  --version    версия и лицензия\n"
    "  --documents  работать в своей папке Документы\\KORVELA, создав ее, если ее\n"
    "               нет: там пишутся отчет, лист у постели и журнал сбоев (так\n"
    "               программу запускают ярлыки меню «Пуск»)\n";
constexpr std::string_view posixOptions =
    "  --help       эта справка\n"
    "  --version    версия и лицензия\n"
    "  --documents  работать в своей папке KORVELA среди документов (их папка\n"
    "               по xdg-user-dirs, иначе ~/Documents), создав ее, если ее нет:\n"
    "               там пишутся отчет, лист у постели и журнал сбоев; чужая папка\n"
    "               или ссылка не годится, а открытая другим закрывается для них\n";
// Goes into the help of both programs, so it must say nothing that holds for just one of them.
constexpr std::string_view options = onWindows ? windowsOptions : posixOptions;

}  // namespace

std::string versionText(std::string_view programName) {
  // The name is made a std::string first so that each + has a string on its left; a string_view
  // and a literal cannot be joined this way.
  return std::string(programName) + " " + build::version +
         "\n"
         "Лицензия MIT (MIT License): свободная программа без каких-либо гарантий.\n";
}

ProgramAbout terminalProgramAbout() {
  // ProgramAbout keeps the name as a view, so it has to be a literal or something else that
  // outlives the result; the other two members own their text. The installed copy's line gets its
  // indent and newline here, while the other pieces end their own lines.
  return {"korvela", versionText("korvela"),
          std::string(helpBeforeOptions) + std::string(options) + std::string(helpBeforeFiles) +
              "                " + std::string(installedCopy) + "\n" + std::string(helpAfterFiles) +
              std::string(helpEnd)};
}

}  // namespace korvela

namespace korvela {

ProgramAbout windowProgramAbout() {
  return {"korvela-window", versionText("korvela-window"),
          std::string(windowHelpBeforeOptions) + std::string(options) +
              std::string(windowHelpAfterOptions) + std::string(windowHelpEnd)};
}

}  // namespace korvela
