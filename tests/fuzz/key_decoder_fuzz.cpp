// The key decoder on any bytes at any arrival times: every key it delivers is a PC key, its
// queue stays bounded, an Esc is always decided by its deadline, and how the bytes are split
// into reads changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

using korvela::KeyDecoder;
using korvela::Nanoseconds;
using korvela::TerminalKey;
using korvela::fuzz::check;

namespace {

using namespace std::chrono_literals;

// Pauses around the Esc deadline and around the end of the wait for a late rest are the
// interesting ones.
static_assert(korvela::defaultEscDelay == 100ms && korvela::orphanWindow == 1s);
constexpr Nanoseconds pauses[] = {0ns, 1ms, 99ms, 99999999ns, 100ms, 100000001ns, 1s, 1100ms};

void checkKey(TerminalKey key) {
  if (key.isExtended()) {
    check(key.scan >= 1 && key.scan <= 166, "an extended key has a PC scan code");
  } else {
    check(key.scan == 0, "a character key carries no scan code");
    check(key.code != 0x7F, "Delete arrives as Backspace");
  }
}

// Takes every waiting key; there are never more than the queue holds.
std::vector<TerminalKey> drain(KeyDecoder& decoder) {
  std::vector<TerminalKey> keys;
  while (const auto key = decoder.next()) {
    checkKey(*key);
    keys.push_back(*key);
  }
  check(keys.size() <= KeyDecoder::maxQueued, "the queue stays bounded");
  check(!decoder.hasKey(), "drained");
  return keys;
}

void checkDeadline(const KeyDecoder& decoder, Nanoseconds now) {
  const auto due = decoder.deadline();
  check(!due || *due > now, "a deadline still to come");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  KeyDecoder whole;     // each read fed at once
  KeyDecoder bytewise;  // the same reads fed a byte at a time
  Nanoseconds now{0};
  std::vector<TerminalKey> wholeKeys;
  std::vector<TerminalKey> bytewiseKeys;

  while (in.remaining_bytes() > 0) {
    const auto header = in.ConsumeIntegral<std::uint8_t>();
    now += pauses[header & 7];
    const bool read = (header & 8) != 0;
    const bool take = (header & 16) != 0;
    if (read) {
      // Long reads now and then, so that a flood can fill the queue.
      const std::size_t length =
          (header & 32) ? in.ConsumeIntegralInRange<std::size_t>(0, 2048) : (header >> 6) + 1u;
      const std::string bytes = in.ConsumeBytesAsString(length);
      whole.feed(bytes, now);
      bytewise.expire(now);  // as a feed does first, which an empty read must do too
      for (char c : bytes)
        bytewise.feed(std::string(1, c), now);
    } else {
      whole.expire(now);
      bytewise.expire(now);
    }
    checkDeadline(whole, now);
    check(whole.deadline() == bytewise.deadline(), "the same deadline however split");
    if (take) {
      for (auto k : drain(whole))
        wholeKeys.push_back(k);
      for (auto k : drain(bytewise))
        bytewiseKeys.push_back(k);
    }
  }
  // Long after the last byte nothing is left undecided.
  now += 1s;
  whole.expire(now);
  bytewise.expire(now);
  check(!whole.deadline() && !bytewise.deadline(), "every Esc decided");
  for (auto k : drain(whole))
    wholeKeys.push_back(k);
  for (auto k : drain(bytewise))
    bytewiseKeys.push_back(k);
  check(wholeKeys == bytewiseKeys, "the same keys however the bytes were split");
  return 0;
}
