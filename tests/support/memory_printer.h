// A printer for tests: collects the printed bytes; can be switched off or made to fail.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace quill {

class MemoryPrinter : public Printer {
 public:
  bool ready() override { return switched_on; }
  bool open() override {
    ++opens;
    return switched_on;
  }
  bool write(std::string_view bytes) override {
    if (fail_after >= 0 && static_cast<long>(bytes_.size() + bytes.size()) > fail_after) {
      return false;
    }
    bytes_.append(bytes);
    return true;
  }
  void close() override { ++closes; }

  const std::string& bytes() const { return bytes_; }

  bool switched_on = true;
  long fail_after = -1;  // fail the write that would pass this many bytes
  int opens = 0;
  int closes = 0;

 private:
  std::string bytes_;
};

}  // namespace quill
