#pragma once

#include <string>

#include "core/foundations/persistent.h"

namespace baloot {

// Where absorbed failures are reported. The app collects no analytics, so nothing is recorded.
class AnalyticsManager : public Persistent<AnalyticsManager> {
public:
    using Persistent::Persistent;

    void ReportExceptions(const std::string& /*source*/, int /*lineNumber*/,
                          const std::string& /*msg*/) {}
};

}  // namespace baloot
