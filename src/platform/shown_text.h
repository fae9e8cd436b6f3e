// Text from outside the program (arguments, environment variables, file names, what the system
// says) as it may appear in a message: every control byte (below 32, and 127) written as \xNN,
// so that nothing in it can move the cursor, ring the bell, change the terminal or split the
// message's one line. Every other byte stands as it is.
#pragma once

#include <string>
#include <string_view>

namespace quill {

std::string ShowControlBytes(std::string_view text);

}  // namespace quill
