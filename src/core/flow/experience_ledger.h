#pragma once

namespace baloot {

// Where the game books the user's experience points. XPoints implements it, and the game reaches
// it with Use<ExperienceLedger>().
class ExperienceLedger {
public:
    virtual ~ExperienceLedger() = default;

    // A game starts or is resumed: its total begins at 0.
    virtual void ResetTotalXPoints() = 0;

    // The user held projects and named one that was not there (`invalid`), declared fewer than
    // were left (`under`), declared none (`ignored`), or did well (none of the three).
    virtual void ProjectsXPPoints(bool invalid, bool under, bool ignored) = 0;
};

}  // namespace baloot
