// Commands the program no longer waits for (a printer command given up on, or one still running
// after its printout failed) are reaped as soon as they end, instead of staying zombies until the
// next printout. Their process ids wait in a small fixed table; ReapEndedChildren takes out each
// one that has ended. The terminal console's SIGCHLD handler calls it as a child ends, so it
// keeps to what a signal handler may do: waitpid without waiting, on the ids in the table only
// (a child the program still waits for is never reaped here).
#pragma once

#include <sys/types.h>

namespace quill {

// Keeps `pid` to be reaped when it ends, and reaps it at once when it already has. False when
// the table is full: the caller then reaps it later itself.
bool ReapWhenEnded(pid_t pid);

// Reaps every kept child that has ended. Async-signal-safe; errno is left as it was.
void ReapEndedChildren();

}  // namespace quill
