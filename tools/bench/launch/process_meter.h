#pragma once

#include <sys/types.h>

namespace launch {

// What the system says of a running process.
double ResidentMegabytes(pid_t process);
// Of all its threads, in user and system time.
double CpuSeconds(pid_t process);

}  // namespace launch
