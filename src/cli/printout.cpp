/*
 * Hands the print callback an in-memory printer that accepts every write, and returns the bytes it
 * gathered; what the callback changes in the workspace stays changed.
 */
#include "cli/printout.h"

#include "platform/headless_console.h"
#include "platform/printer.h"
#include "screen/screen.h"

namespace quill::cli {

namespace {

class CollectingPrinter final : public Printer {
 public:
  bool ready() override { return true; }
  bool open() override { return true; }
  bool write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  void close() override {}
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

std::string CollectPrintout(Workspace& ws, const std::function<void(Context&)>& print) {
  HeadlessConsole console;
  CollectingPrinter printer;
  Screen screen(console);
  Context ctx{screen, printer, ws};
  print(ctx);
  // Copies the bytes out, because the printer is destroyed on return.
  return printer.bytes();
}

}  // namespace quill::cli
