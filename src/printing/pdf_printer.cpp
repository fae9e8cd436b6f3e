/*
 * Collects a printout in memory between open and close, so that only close writes to disk. It
 * splits the bytes into pages of UTF-8 lines, has chart::TextPagesPdf turn them into one document
 * and writes that under the first free numbered name. The outcome is kept for the caller: failure_
 * is emptied by an open that succeeds, and last_file_ changes only once a file is whole.
 */
#include "printing/pdf_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "chart/text_pages_pdf.h"
#include "platform/cp437.h"
#include "platform/target_printer.h"

namespace quill {

namespace {

// The folder a file name is in.
std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  // "/loan.pdf" has its slash at 0, where substr would give an empty name instead of the root.
  return slash == 0 ? "/" : file.substr(0, slash);
}

// Writes all of `bytes` to `fd`; false when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Zero bytes taken counts as a failure too, or the loop could spin for ever.
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The printout's line as text: code page 437 shown as its Unicode glyphs, control characters
// left out.
std::string LineText(std::string_view line) {
  std::string text;
  for (const char c : line) {
    // Where char is signed, bytes from 128 up would be negative and be dropped as control
    // characters.
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch < 32 || ch == 127) {
      continue;
    }
    AppendUtf8(text, Cp437ToUnicode(ch));
  }
  return text;
}

}  // namespace

bool IsPdfTarget(std::string_view target) {
  return !target.starts_with("|") && target.ends_with(".pdf");
}

std::unique_ptr<Printer> PrinterFromEnvironment() {
  const char* value = std::getenv("QUILL_PRINTER");
  const std::string_view target = value == nullptr ? std::string_view() : std::string_view(value);
  if (IsPdfTarget(target)) {
    return std::make_unique<PdfPrinter>(std::string(target));
  }
  return std::make_unique<TargetPrinter>(target);
}

std::string NumberedName(const std::string& target, int n) {
  if (n <= 1) {
    return target;
  }
  // Relies on the ending IsPdfTarget checked: the 8 characters of "loan.pdf" leave "loan".
  const std::string stem = target.substr(0, target.size() - 4);  // without ".pdf"
  return stem + "-" + std::to_string(n) + ".pdf";
}

std::vector<std::vector<std::string>> PrintedPages(std::string_view printout) {
  // Starts with one page, so an empty printout still gives a page without lines.
  std::vector<std::vector<std::string>> pages(1);
  std::string_view rest = printout;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\n\f");
    if (end == std::string_view::npos) {
      pages.back().push_back(LineText(rest));
      break;
    }
    // A form feed straight after a line end adds no empty line, but one after text ends that line.
    // "A\r\n\fB\f" gives the pages A and B; the CR is dropped by LineText.
    if (end > 0 || rest[end] == '\n') {
      pages.back().push_back(LineText(rest.substr(0, end)));
    }
    if (rest[end] == '\f') {
      pages.emplace_back();
    }
    rest.remove_prefix(end + 1);
  }
  if (pages.size() > 1 && pages.back().empty()) {
    pages.pop_back();
  }
  return pages;
}

std::string PdfPrinter::problem() {
  const std::string folder = FolderOf(target_);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "Cannot make " + target_ + ": " + std::strerror(errno);
  }
  return "";
}

bool PdfPrinter::open(const StopWaiting&) {
  printout_.clear();
  failure_ = problem();
  return failure_.empty();
}

std::size_t PdfPrinter::write(std::string_view bytes, const StopWaiting&) {
  printout_.append(bytes);
  return bytes.size();
}

bool PdfPrinter::close(PrintoutEnd end, const StopWaiting&) {
  // The clear after the move matters: a moved-from string may hold anything.
  std::string printout = std::move(printout_);
  printout_.clear();
  if (end == PrintoutEnd::Failed) {
    return true;
  }
  std::string pdf;
  try {
    pdf = chart::TextPagesPdf(PrintedPages(printout), "QUILL printout");
  } catch (const std::runtime_error& error) {
    failure_ = std::string("Cannot make the PDF: ") + error.what();
    return false;
  }
  // The first free name, taken with O_EXCL so that no file there is ever written over.
  for (int n = 1; n < 100000; ++n) {
    const std::string name = NumberedName(target_, n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno == EEXIST) {
      continue;
    }
    if (fd < 0) {
      failure_ = "Cannot make " + name + ": " + std::strerror(errno);
      return false;
    }
    const bool written = WriteAll(fd, pdf);
    // Kept before ::close, which may change errno. A failing ::close counts as a failed write,
    // since some write errors show up only there.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
      failure_ = "Cannot write to " + name + ": " + std::strerror(written ? errno : error);
      ::unlink(name.c_str());
      return false;
    }
    last_file_ = name;
    return true;
  }
  failure_ = "Cannot make " + target_ + ": no free name left";
  return false;
}

}  // namespace quill
