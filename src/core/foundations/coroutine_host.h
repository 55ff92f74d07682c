#pragma once

#include "core/foundations/persistent.h"

namespace baloot {

// Owns the routines that prompt the user, which belong to no screen.
class CoroutineHost : public Persistent<CoroutineHost> {
public:
    using Persistent::Persistent;
};

}  // namespace baloot
