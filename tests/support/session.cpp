#include "session.h"

#include "shell/configuration.h"

namespace quill {

std::unique_ptr<SessionRun> PrepareSession(std::string_view script,
                                           const SessionOptions& options) {
  auto run = std::make_unique<SessionRun>();
  run->console.Type(script);
  run->console.set_date(options.date);
  run->printer.switched_on = options.printer_on;
  if (options.config) {
    ReadConfigurationText(*options.config, "test.cfg", run->ws);
  }
  return run;
}

void Run(SessionRun& run) {
  try {
    run.result = RunQuill(run.ctx);
    run.ended = true;
  } catch (const ScriptExhausted&) {
    run.exhausted = true;
  }
}

std::unique_ptr<SessionRun> RunSession(std::string_view script, const SessionOptions& options) {
  auto run = PrepareSession(script, options);
  Run(*run);
  return run;
}

}  // namespace quill
