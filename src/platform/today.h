// Today's date for the screens and the printouts. SOURCE_DATE_EPOCH, the convention for
// reproducible output, fixes it when set to a whole number of seconds since 1970 (read as UTC)
// whose date falls in the years 1901 to 9999; otherwise it is the local date.
#pragma once

#include "platform/console.h"

namespace quill {

Date TodayFromClock();

}  // namespace quill
