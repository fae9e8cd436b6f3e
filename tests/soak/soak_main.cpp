// quill_soak: the whole program on the headless console under a seeded stream of random keys,
// with the screen and the working values checked after every key (see soak_session.h).
//
//   quill_soak [--seed N] [--seeds M] [--keys K] [--config defaults|long|weekly]
//   quill_soak --seed N --replay 'KEY SCRIPT'
//
// Runs seeds N to N+M-1 with K keys each; the program is started again whenever it ends. Each
// seed takes one of three configurations in turn unless --config names one. A failure prints
// its seed and the shortest key sequence found that still fails, and exits 1.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/headless_console.h"
#include "soak_session.h"

namespace quill {
namespace {

struct NamedConfig {
  const char* name;
  const char* text;  // null: no configuration file
};

// The defaults; the longest term the adjustable-rate screens take, with its 1020 payments; and
// weekly payments whose term asks for more payments than a schedule holds.
constexpr NamedConfig kConfigs[] = {
    {"defaults", nullptr},
    {"long", "7 14 11 12\n0 4 1 15\n7\n0.28 0.36 3500 250\n1000 350\nA\nB\n250000 0.1\n"
             "6.25 5.5 4\n5 1 9\n0 1 2 3 950\n0 0 1000 200\n0 0 0 1000\n200 0 0 500\n0 0 0 1000\n"
             "0 0 0 0 0\n85 12 1020 8\n"},
    {"weekly",
     "15 14 11 12\n1 4 3 15\n3\n0.28 0.36 800 250\n1000 350\nA\nB\n95000 0\n"
     "18 17.5 16\n15 5 30\n0 1 2 3 950\n0 0 1000 200\n0 0 0 1000\n200 0 0 500\n0 0 0 1000\n"
     "0 0 0 0 0\n20 52 1024 1\n"},
};

std::uint64_t Number(const char* text) { return std::strtoull(text, nullptr, 10); }

// A key script as KeyScript prints it, with its C escapes (\r, \t, \", \\) undone.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out.push_back(next == 'r' ? '\r' : next == 't' ? '\t' : next);
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

bool StillFails(const std::vector<Key>& keys, std::uint64_t seed, const char* config,
                SoakProgress& progress) {
  RunSetup setup;
  setup.seed = seed;
  setup.config = config;
  setup.replay = &keys;
  return RunOnce(setup, progress).failure.has_value();
}

// Delta debugging: drop ever smaller chunks of the keys as long as the run still fails.
std::vector<Key> Shortest(std::vector<Key> keys, std::uint64_t seed, const char* config,
                          SoakProgress& progress) {
  std::size_t chunks = 2;
  int tries = 0;
  while (keys.size() >= 2 && tries < 5000) {
    const std::size_t size = (keys.size() + chunks - 1) / chunks;
    bool removed = false;
    for (std::size_t start = 0; start < keys.size(); start += size) {
      std::vector<Key> candidate(keys.begin(), keys.begin() + static_cast<long>(start));
      const std::size_t end = std::min(keys.size(), start + size);
      candidate.insert(candidate.end(), keys.begin() + static_cast<long>(end), keys.end());
      ++tries;
      if (StillFails(candidate, seed, config, progress)) {
        keys = std::move(candidate);
        chunks = std::max<std::size_t>(chunks - 1, 2);
        removed = true;
        break;
      }
    }
    if (!removed) {
      if (size == 1) {
        break;
      }
      chunks = std::min(keys.size(), chunks * 2);
    }
  }
  return keys;
}

void Report(const RunOutcome& outcome, std::uint64_t seed, const NamedConfig& config,
            SoakProgress& progress) {
  std::printf("soak: FAILED with seed %llu (configuration %s) after %zu keys of its run:\n%s\n",
              static_cast<unsigned long long>(seed), config.name, outcome.keys.size(),
              outcome.failure->message.c_str());
  const std::vector<Key> shortest = Shortest(outcome.keys, seed, config.text, progress);
  RunSetup setup;
  setup.seed = seed;
  setup.config = config.text;
  setup.replay = &shortest;
  const RunOutcome again = RunOnce(setup, progress);
  std::printf("shortest key sequence that still fails (%zu keys):\n  \"%s\"\n", shortest.size(),
              KeyScript(shortest).c_str());
  std::printf("which gives:\n%s\n",
              again.failure ? again.failure->message.c_str() : "(no failure on replay)");
  std::printf("replay: quill_soak --seed %llu --config %s --replay '%s'\n",
              static_cast<unsigned long long>(seed), config.name, KeyScript(shortest).c_str());
}

// A run that neither reads a key nor shows an image for this long is taken for a hang.
void Watchdog(SoakProgress& progress, const std::atomic<bool>& done,
              const std::atomic<std::uint64_t>& seed) {
  long long last = -1;
  auto still = std::chrono::steady_clock::now();
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long long now = progress.steps;
    if (now != last) {
      last = now;
      still = std::chrono::steady_clock::now();
      continue;
    }
    if (std::chrono::steady_clock::now() - still > std::chrono::seconds(30)) {
      std::lock_guard lock(progress.keysMutex);
      std::printf("soak: FAILED with seed %llu: no key read and no image shown for 30 s (a "
                  "hang) after the keys\n  \"%s\"\n",
                  static_cast<unsigned long long>(seed),
                  progress.currentKeys ? KeyScript(*progress.currentKeys).c_str() : "");
      std::fflush(stdout);
      std::_Exit(2);
    }
  }
}

int Main(int argc, char** argv) {
  std::uint64_t first = 1;
  std::uint64_t seeds = 1;
  long long keysPerSeed = 100000;
  int configIndex = -1;
  const char* replay = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value == nullptr && arg != "--help") {
      std::fprintf(stderr, "quill_soak: %s needs a value\n", arg.c_str());
      return 2;
    }
    if (arg == "--seed") {
      first = Number(value);
    } else if (arg == "--seeds") {
      seeds = Number(value);
    } else if (arg == "--keys") {
      keysPerSeed = static_cast<long long>(Number(value));
    } else if (arg == "--replay") {
      replay = value;
    } else if (arg == "--config") {
      for (int c = 0; c < 3; ++c) {
        if (std::strcmp(kConfigs[c].name, value) == 0) {
          configIndex = c;
        }
      }
      if (configIndex < 0) {
        std::fprintf(stderr, "quill_soak: no configuration %s\n", value);
        return 2;
      }
    } else {
      std::printf("usage: quill_soak [--seed N] [--seeds M] [--keys K] "
                  "[--config defaults|long|weekly] [--replay SCRIPT]\n");
      return arg == "--help" ? 0 : 2;
    }
    ++i;
  }

  SoakProgress progress;
  std::atomic<bool> done{false};
  std::atomic<std::uint64_t> seed{first};
  std::thread watchdog(Watchdog, std::ref(progress), std::cref(done), std::cref(seed));
  int status = 0;
  if (replay != nullptr) {
    const NamedConfig& config = kConfigs[configIndex < 0 ? 0 : configIndex];
    const std::vector<Key> keys = ParseKeyScript(Unescaped(replay));
    RunSetup setup;
    setup.seed = seed;
    setup.config = config.text;
    setup.replay = &keys;
    const RunOutcome outcome = RunOnce(setup, progress);
    std::printf("%s\n", outcome.failure ? outcome.failure->message.c_str() : "soak: no failure");
    status = outcome.failure ? 1 : 0;
  }
  long long totalKeys = 0;
  long long runs = 0;
  for (; replay == nullptr && seed < first + seeds && status == 0; ++seed) {
    const NamedConfig& config = kConfigs[configIndex >= 0 ? configIndex : seed % 3];
    KeyGenerator generator(seed);
    long long used = 0;
    while (used < keysPerSeed) {
      RunSetup setup;
      setup.seed = seed;
      setup.config = config.text;
      setup.maxKeys = keysPerSeed - used;
      setup.generator = &generator;
      const RunOutcome outcome = RunOnce(setup, progress);
      ++runs;
      used += static_cast<long long>(outcome.keys.size());
      if (outcome.failure) {
        Report(outcome, seed, config, progress);
        status = 1;
        break;
      }
      if (outcome.keys.empty()) {
        break;
      }
    }
    totalKeys += used;
  }
  done = true;
  watchdog.join();
  if (replay == nullptr) {
    std::printf("soak: %lld keys in %lld runs, seeds %llu to %llu; items entered:", totalKeys, runs,
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(seed - 1));
    bool everyItem = true;
    for (int item = 1; item <= 16; ++item) {
      std::printf(" %d:%lld", item, progress.itemsEntered[static_cast<std::size_t>(item)]);
      everyItem = everyItem && progress.itemsEntered[static_cast<std::size_t>(item)] > 0;
    }
    std::printf("\nsoak: %lld menu screens and %lld schedule pages checked\n", progress.menuChecks,
                progress.scheduleChecks);
    if (status == 0 && totalKeys >= 20000 &&
        (!everyItem || progress.menuChecks == 0 || progress.scheduleChecks == 0)) {
      std::printf("soak: FAILED: some menu item was never entered or a check never ran\n");
      status = 1;
    }
    if (status == 0) {
      std::printf("soak: no failure\n");
    }
  }
  return status;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) { return quill::Main(argc, argv); }
