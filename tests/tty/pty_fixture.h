// A pseudo-terminal for the backend to run on: what it writes is collected from the master
// side, and keys are typed into it.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace korvela::testing {

// Reads the master side until `needle` shows up (after `from`) or the safety timeout passes.
inline bool readUntil(int fd, std::string& out, std::string_view needle, std::size_t from = 0,
                      int seconds = 20) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  char buffer[4096];
  while (out.find(needle, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

class Pty {
 public:
  explicit Pty(int rows = 25, int columns = 80) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    reader_ = std::thread([this] { collect(); });
  }
  ~Pty() {
    stopReading();
    if (master_ >= 0) close(master_);
    close(slave_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int slave() const { return slave_; }

  // Everything written to the terminal since the last call. A marker sent after it through the
  // same terminal says when all of it has come through.
  std::string takeOutput() {
    const std::string marker = "<<marker" + std::to_string(++markers_) + ">>";
    [[maybe_unused]] auto n = write(slave_, marker.data(), marker.size());
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10),
                      [&] { return output_.find(marker) != std::string::npos; });
    const auto at = output_.find(marker);
    if (at == std::string::npos) return "<<output lost>>";
    std::string taken = output_.substr(0, at);
    output_.erase(0, at + marker.size());
    return taken;
  }

  void type(std::string_view bytes) {
    [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size());
  }

  // A new size, and the signal a terminal sends its program with it.
  void resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
    kill(getpid(), SIGWINCH);
  }

  // The far side goes away, as when a terminal window is closed.
  void hangUp() {
    stopReading();
    close(master_);
    master_ = -1;
  }

 private:
  void collect() {
    char buffer[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) {
        if (p.revents & (POLLHUP | POLLERR))
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<std::size_t>(n));
      arrived_.notify_all();
    }
  }
  void stopReading() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
  }

  int master_ = -1;
  int slave_ = -1;
  int markers_ = 0;
  std::atomic<bool> stop_{false};
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
};

}  // namespace korvela::testing
