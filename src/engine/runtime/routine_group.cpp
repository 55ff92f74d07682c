/*
 * Starts routines on strands and keeps handles to them, so that a group can stop what it started.
 * An empty handle is neither running nor finished, and stopping it does nothing.
 */
#include "engine/runtime/routine_group.h"

#include <algorithm>

#include "engine/runtime/strand.h"

namespace engine {
namespace {

Routine Delayed(float seconds, std::function<void()> call) {
    co_await Seconds(seconds);
    call();
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    return strand && strand->IsRunning();
}

bool RoutineHandle::IsFinished() const {
    return strand && strand->IsFinished();
}

void RoutineHandle::Stop() const {
    if (strand) strand->Stop();
}

RoutineHandle RoutineGroup::Run(Routine routine) {
    std::erase_if(started, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    const auto strand = std::make_shared<detail::Strand>(scheduler, std::move(routine));
    // Recorded before it resumes, so that a StopAll during the routine's first stretch reaches it
    // too.
    started.emplace_back(strand);
    strand->Resume();
    return RoutineHandle(strand);
}

RoutineHandle RoutineGroup::CallLater(float seconds, std::function<void()> call) {
    return Run(Delayed(seconds, std::move(call)));
}

void RoutineGroup::StopAll() {
    // The list is emptied first, so a stop that starts or stops routines of this group does not
    // disturb the loop.
    for (const RoutineHandle& handle : std::exchange(started, {})) handle.Stop();
}

std::size_t RoutineGroup::RunningCount() const {
    return std::ranges::count_if(started, &RoutineHandle::IsRunning);
}

}  // namespace engine
