#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace baloot {

// A seat as this device sees it: the user is SOUTH, and play goes in the order of the values.
enum class PlayerPosition : std::uint8_t { SOUTH, EAST, NORTH, WEST, NONE };

enum class Team : std::uint8_t { SouthNorth, EastWest };

inline constexpr int kSeatCount = 4;
inline constexpr std::array kSeats = {PlayerPosition::SOUTH, PlayerPosition::EAST,
                                      PlayerPosition::NORTH, PlayerPosition::WEST};
inline constexpr std::array kTeams = {Team::SouthNorth, Team::EastWest};

// The seat's place in a list of four. Like everything below, it throws for NONE.
constexpr int SeatIndex(PlayerPosition position) {
    if (position >= PlayerPosition::NONE) throw std::out_of_range("position");
    return static_cast<int>(position);
}

// The seat at any index, counted round the table in either direction.
constexpr PlayerPosition SeatAt(int index) {
    return static_cast<PlayerPosition>(static_cast<unsigned>(index) % kSeatCount);
}

// The seat `steps` further in the direction of play; negative steps go against it.
constexpr PlayerPosition SeatAfter(PlayerPosition position, int steps) {
    return SeatAt(SeatIndex(position) + steps);
}

constexpr PlayerPosition NextPosition(PlayerPosition position) {
    return SeatAfter(position, 1);
}

constexpr PlayerPosition PreviousPosition(PlayerPosition position) {
    return SeatAfter(position, -1);
}

constexpr PlayerPosition PartnerOf(PlayerPosition position) {
    return SeatAfter(position, 2);
}

// How many steps in the direction of play lead from one seat to another, 0 to 3.
constexpr int StepsBetween(PlayerPosition from, PlayerPosition to) {
    return SeatIndex(SeatAfter(to, -SeatIndex(from)));
}

constexpr Team TeamOf(PlayerPosition position) {
    return SeatIndex(position) % 2 == 0 ? Team::SouthNorth : Team::EastWest;
}

constexpr Team Opponents(Team team) {
    return team == Team::SouthNorth ? Team::EastWest : Team::SouthNorth;
}

constexpr std::string_view ToString(PlayerPosition position) {
    constexpr std::array kNames = {"SOUTH", "EAST", "NORTH", "WEST", "NONE"};
    return kNames.at(static_cast<std::size_t>(position));
}

// One value for each seat, in the order SOUTH, EAST, NORTH, WEST.
template <typename T>
struct PerSeat : std::array<T, kSeatCount> {
    using std::array<T, kSeatCount>::operator[];

    constexpr T& operator[](PlayerPosition seat) { return this->data()[SeatIndex(seat)]; }
    constexpr const T& operator[](PlayerPosition seat) const {
        return this->data()[SeatIndex(seat)];
    }
};

// One value for each team.
template <typename T>
struct PerTeam {
    T southNorth{};
    T eastWest{};

    constexpr T& operator[](Team team) { return team == Team::SouthNorth ? southNorth : eastWest; }
    constexpr const T& operator[](Team team) const {
        return team == Team::SouthNorth ? southNorth : eastWest;
    }
    bool operator==(const PerTeam&) const = default;
};

}  // namespace baloot
