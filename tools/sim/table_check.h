#pragma once

#include <optional>
#include <string>

#include "sim/table_reader.h"

namespace sim {

// Watches that a device's table shows what its game holds: the hands, the trick, the last trick,
// the badges, the scores and the cards that can be tapped; and that a table which was left keeps
// nothing of its game. The table may lag behind by the length of an animation. The check must not
// outlive the app.
class TableCheck {
public:
    explicit TableCheck(const Device& device) : device(device) {}

    // Call after every step of the world. Throws a Failure that says what differs.
    void Step();

private:
    void CheckLeftTable();

    const Device& device;
    std::optional<TableReader> table;
    double lastAgreement = 0;
    // How many objects the table had when a game was first left, or 0.
    std::size_t objectsWhenEmpty = 0;
};

}  // namespace sim
