#pragma once

#include "sim/batch.h"
#include "sim/device.h"

namespace sim {

// Taps the training button of the home screen and waits for the table.
void OpenTraining(Device& device);

// From the home screen through one attentive training game and back, checking the table on the way.
void PlayTrainingToTheEnd(Device& device);

// Starts a new app and plays a training game by taps up to its result and the way home, checking
// the table at every step. The player sometimes looks away, presses back, or leaves the game and
// starts another at once. Throws a Failure.
void PlayTrainingGame(BatchGame& game);

}  // namespace sim
