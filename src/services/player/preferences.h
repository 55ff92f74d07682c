#pragma once

#include "core/foundations/persistent.h"

namespace baloot {

enum class Region { MiddleEast, French };

// Choices that hold for one run. What is kept across runs is in PlayerData.
class Preferences : public Persistent<Preferences> {
public:
    using Persistent::Persistent;

    Region region = Region::MiddleEast;
};

}  // namespace baloot
