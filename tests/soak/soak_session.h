// One headless run of the whole program for the random-key soak: keys come from a seeded
// generator (or a fixed list when a failure is replayed), and after every key the screen and
// the working values are checked. A broken check ends the run with its message.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"

namespace quill {

// Picks the next key, weighted toward keys that mean something on the screen in front of it.
class KeyGenerator {
 public:
  explicit KeyGenerator(std::uint64_t seed) : random_(seed) {}
  Key Next(bool onMenu);
  std::uint64_t Number(std::uint64_t below) { return random_() % below; }

 private:
  std::mt19937_64 random_;
};

struct SoakFailure {
  std::string message;
};

// What the whole soak shares across its runs: the progress a watchdog looks at, and how often
// each menu item was entered.
struct SoakProgress {
  std::atomic<long long> steps{0};  // keys read and images shown, across all runs
  std::array<long long, 17> itemsEntered{};
  long long menuChecks = 0;      // waits of the menu loop compared with the main screen
  long long scheduleChecks = 0;  // waits of a schedule screen paging its rows
  std::mutex keysMutex;          // guards the current run's key list for the watchdog
  std::vector<Key>* currentKeys = nullptr;
};

struct RunOutcome {
  std::optional<SoakFailure> failure;
  std::vector<Key> keys;  // the keys the run read, up to the failure
  bool ended = false;     // the program ended (Esc on the menu, Ctrl-End)
};

struct RunSetup {
  std::uint64_t seed = 1;             // for the printer's faults
  const char* config = nullptr;       // configuration file text; the defaults when null
  long long maxKeys = 0;              // keys to read before the run stops (generated keys)
  KeyGenerator* generator = nullptr;  // null: replay `replay` and stop when it runs out
  const std::vector<Key>* replay = nullptr;
};

// Runs the program from its title screen until it ends, the keys run out or a check fails.
RunOutcome RunOnce(const RunSetup& setup, SoakProgress& progress);

// The keys as a key script (\r, \t, {Esc}, {Down} ...), ready to paste into a session test.
std::string KeyScript(const std::vector<Key>& keys);

}  // namespace quill
