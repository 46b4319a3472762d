// An environment variable set (or unset) for the time of one test, put back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace korvela::testing {

class ScopedVariable {
 public:
  // `value` nullptr unsets it; `changed`, if given, is called after it is set and put back, for
  // what reads the variable only when told to.
  ScopedVariable(const char* name, const char* value, void (*changed)() = nullptr)
      : name_(name), changed_(changed) {
    if (const char* old = std::getenv(name)) saved_ = old;
    put(value);
  }
  ~ScopedVariable() { put(saved_ ? saved_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void put(const char* value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value ? value : "");  // an empty value removes it there
#else
    if (value)
      setenv(name_.c_str(), value, 1);
    else
      unsetenv(name_.c_str());
#endif
    if (changed_) changed_();
  }

  std::string name_;
  void (*changed_)();
  std::optional<std::string> saved_;
};

}  // namespace korvela::testing
