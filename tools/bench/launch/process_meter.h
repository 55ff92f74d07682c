#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace launch {

// What the system says of a running process.
double ResidentMegabytes(pid_t process);

// The time that one thread has spent on a core, in user and system time, to the nanosecond.
struct ThreadTime {
    pid_t id = 0;
    std::string name;
    double seconds = 0;
};

// Of each of its threads that is alive.
std::vector<ThreadTime> ThreadTimes(pid_t process);
// Of all its threads that are alive.
double CpuSeconds(pid_t process);

}  // namespace launch
