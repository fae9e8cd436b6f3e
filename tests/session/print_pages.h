// Reading a printout back: its pages (split at the form feeds) and their CR LF lines.
#pragma once

#include <string>
#include <vector>

namespace quill {

// Page i holds the lines printed before form feed i + 1; a printout that ends with a form feed
// therefore ends with an empty page.
inline std::vector<std::vector<std::string>> PrintedPages(const std::string& out) {
  std::vector<std::vector<std::string>> pages(1);
  std::size_t pos = 0;
  while (pos < out.size()) {
    if (out[pos] == '\f') {
      pages.emplace_back();
      ++pos;
      continue;
    }
    const std::size_t end = out.find("\r\n", pos);
    if (end == std::string::npos) {
      pages.back().push_back(out.substr(pos));
      break;
    }
    pages.back().push_back(out.substr(pos, end - pos));
    pos = end + 2;
  }
  return pages;
}

}  // namespace quill
