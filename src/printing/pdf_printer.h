// The printer for a target whose name ends in ".pdf": every printout becomes one whole PDF file,
// its pages the printout's pages (split at its form feeds), in a monospace font on US Letter.
// The first printout goes to the name given; when a file of that name is there already, to the
// next free name: "loan.pdf", then "loan-2.pdf", "loan-3.pdf" ... An existing file is never
// written over, and nothing is written until the printout has ended, so a failed printout
// leaves no file behind.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace quill {

class PdfPrinter final : public Printer {
 public:
  explicit PdfPrinter(std::string target) : target_(std::move(target)) {}

  // The file's folder must let a file be made in it.
  std::string problem() override;
  bool open(const StopWaiting& stop) override;
  std::size_t write(std::string_view bytes, const StopWaiting& stop) override;
  // A Printed or Stopped printout is written as a PDF of what it sent; false when that file
  // could not be written whole (a file begun is removed).
  bool close(PrintoutEnd end, const StopWaiting& stop) override;
  std::string failure() const override { return failure_; }

  // The file the last printout went to ("" before the first).
  const std::string& last_file() const { return last_file_; }

 private:
  std::string target_;
  std::string printout_;
  std::string last_file_;
  std::string failure_;
};

// Whether QUILL_PRINTER's `target` names a PDF file (not a command).
bool IsPdfTarget(std::string_view target);

// The printer QUILL_PRINTER names: a PdfPrinter for a .pdf file, else a TargetPrinter.
std::unique_ptr<Printer> PrinterFromEnvironment();

// "loan.pdf" as printout `n` (1 on) names it: "loan.pdf", "loan-2.pdf", ...
std::string NumberedName(const std::string& target, int n);

// The printout's bytes (code page 437, CR LF line ends, form feeds) as pages of UTF-8 lines; the
// form feed that ends the last page opens no page after it.
std::vector<std::vector<std::string>> PrintedPages(std::string_view printout);

}  // namespace quill
