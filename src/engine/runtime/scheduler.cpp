/*
 * Holds sleeping strands in two lists, one for timed sleeps and one for the end of the frame, and
 * resumes them when due. BeginFrame must move the clock before WakeDue can see new time. A strand
 * that waits again while being resumed re-enters a list through WakeAfter or WakeAtEndOfFrame.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/log.h"
#include "engine/runtime/strand.h"

namespace engine {
namespace {

// Fifty frames of 0.02 s add up to a hair under a second; that must not cost a frame.
constexpr double kRoundingSlack = 1e-4;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void Scheduler::BeginFrame(float frameTime) {
    time += frameTime;
    ++frame;
}

void Scheduler::WakeDue() {
    // Resumed strands may add sleepers, so the loop walks a list that WakeAfter does not touch.
    checking.swap(sleepers);
    for (Sleeper& sleeper : checking) {
        // A sleep of 0 seconds begun in frame 7 is already due by time; the frame test holds it
        // until frame 8.
        if (sleeper.sinceFrame < frame && sleeper.until <= time + kRoundingSlack) {
            sleeper.strand->Resume();
        } else if (sleeper.strand->IsRunning()) {
            sleepers.push_back(std::move(sleeper));
        }
    }
    checking.clear();
}

void Scheduler::WakeForEndOfFrame() {
    // Strands that wait again land in the emptied member and stay for the next call.
    for (const auto& strand : std::exchange(awaitingEndOfFrame, {})) strand->Resume();
}

double Scheduler::SecondsUntilDue() const {
    if (!awaitingEndOfFrame.empty()) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const Sleeper& sleeper : sleepers) {
        if (sleeper.strand->IsRunning()) soonest = std::min(soonest, sleeper.until - time);
    }
    return std::max(soonest, 0.0);
}

void Scheduler::WakeAfter(std::shared_ptr<detail::Strand> strand, float seconds) {
    sleepers.push_back({std::move(strand), time + seconds, frame});
}

void Scheduler::WakeAtEndOfFrame(std::shared_ptr<detail::Strand> strand) {
    awaitingEndOfFrame.push_back(std::move(strand));
}

void Scheduler::ReportFailure(const std::exception_ptr& error) const {
    const std::string message = Describe(error);
    LogError("A routine failed: {}", message);
    onFailure.Raise(message);
}

}  // namespace engine
