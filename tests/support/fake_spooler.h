// A stand-in `lp`, the only program on PATH while a test runs: it records its arguments, the
// destination variables it saw and the job it read on its input, and exits with a chosen status.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace korvela::testing {

class FakeSpooler {
 public:
  // The script and its records live in `folder`/lp-bin; TMPDIR points at `folder`/spool, where
  // printing must leave nothing.
  explicit FakeSpooler(const std::filesystem::path& folder, int exitStatus = 0)
      : bin_(folder / "lp-bin"), spool_(folder / "spool") {
    for (const char* name : {"PATH", "TMPDIR", "PRINTER", "LPDEST"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    std::filesystem::create_directories(bin_);
    std::filesystem::create_directories(spool_);
    installScript(exitStatus);
    setenv("PATH", bin_.c_str(), 1);
    setenv("TMPDIR", spool_.c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
  }
  ~FakeSpooler() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  FakeSpooler(const FakeSpooler&) = delete;
  FakeSpooler& operator=(const FakeSpooler&) = delete;

  // How often lp ran.
  int runs() const { return static_cast<int>(lines(bin_ / "runs").size()); }
  // The arguments of the last run, argv[1] on.
  std::vector<std::string> arguments() const { return lines(bin_ / "argv"); }
  // LPDEST as the last run saw it ("-" when unset).
  std::string lpdestSeen() const {
    const auto l = lines(bin_ / "lpdest");
    return l.empty() ? "" : l.front();
  }
  // The bytes of the job the last run read.
  std::string printed() const { return fileBytes(bin_ / "printed"); }
  const std::filesystem::path& spoolFolder() const { return spool_; }
  // Stops lp from being found at all.
  void remove() { std::filesystem::remove(bin_ / "lp"); }
  // lp is there but cannot be run: not executable, or its interpreter is missing.
  void makeUnexecutable() {
    std::filesystem::permissions(
        bin_ / "lp", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // lp records its run and reads its input, then waits `seconds` (in a child of its own, whose
  // pid it records) before it ends: a spooler slow to answer, or one that hangs.
  void takeTime(const char* seconds) {
    const std::string d = "'" + bin_.string() + "'";
    std::ofstream(bin_ / "lp", std::ios::trunc)
        << "#!/bin/sh\n"
        << "echo run >> " << d << "/runs\n"
        << "/bin/cat > " << d << "/printed\n"
        << "/bin/sleep " << seconds << " & echo $! > " << d << "/waiting\n"
        << "wait\n";
  }
  // The pid of the last run's waiting child.
  int waitingPid() const {
    const auto l = lines(bin_ / "waiting");
    return l.empty() ? 0 : std::stoi(l.front());
  }
  void giveBadInterpreter() {
    const std::string script = fileBytes(bin_ / "lp");
    std::ofstream(bin_ / "lp", std::ios::trunc) << "#!/nonexistent/sh\n"
                                                << script.substr(script.find('\n') + 1);
  }

 private:
  void installScript(int exitStatus) {
    const auto script = bin_ / "lp";
    std::ofstream out(script);
    const std::string d = "'" + bin_.string() + "'";
    out << "#!/bin/sh\n"
        << "echo run >> " << d << "/runs\n"
        << ": > " << d << "/argv\n"
        << "for a do printf '%s\\n' \"$a\" >> " << d << "/argv; done\n"
        << "printf '%s\\n' \"${LPDEST--}\" > " << d << "/lpdest\n"
        << "/bin/cat > " << d << "/printed\n"
        << "exit " << exitStatus << "\n";
    out.close();
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  static std::vector<std::string> lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
      out.push_back(line);
    return out;
  }

  std::filesystem::path bin_;
  std::filesystem::path spool_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace korvela::testing
