#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/event.h"

namespace engine {

namespace detail {
class Strand;
}

// Keeps a device's frame time and wakes its sleeping routines in the order they fell asleep.
class Scheduler {
public:
    // Raised with the message of an error that ended a routine.
    Event<const std::string&> onFailure;

    double Time() const { return time; }
    std::uint64_t Frame() const { return frame; }

    void BeginFrame(float frameTime);
    void WakeDue();
    void WakeForEndOfFrame();
    // Seconds of frame time from the end of this frame until a sleeper wakes: 0 when one wakes in
    // the next frame, infinity when none sleeps.
    double SecondsUntilDue() const;

    void WakeAfter(std::shared_ptr<detail::Strand> strand, float seconds);
    void WakeAtEndOfFrame(std::shared_ptr<detail::Strand> strand);
    void ReportFailure(const std::exception_ptr& error) const;

private:
    struct Sleeper {
        std::shared_ptr<detail::Strand> strand;
        double until;
        std::uint64_t sinceFrame;
    };

    std::vector<Sleeper> sleepers;
    std::vector<Sleeper> checking;
    std::vector<std::shared_ptr<detail::Strand>> awaitingEndOfFrame;
    double time = 0;
    std::uint64_t frame = 0;
};

}  // namespace engine
