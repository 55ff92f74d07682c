#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rules/cards_collection.h"
#include "core/rules/contract.h"

namespace baloot {

enum class ProjectType : std::uint16_t {
    Project_20 = 20,    // A run of three, the Sira.
    Project_50 = 50,    // A run of four.
    Project_100 = 100,  // A run of five or more, or four of a kind.
    Project_400 = 400,  // Four Aces under Sun.
};

// A bonus combination that a player may declare in the first trick.
struct Project {
    baloot::ProjectType ProjectType = baloot::ProjectType::Project_20;
    CardType ToCardType = CardType::None;                // The highest rank.
    baloot::CardSuit CardSuit = baloot::CardSuit::None;  // None for four of a kind.
    CardsCollection Cards{};

    // A 400 is worth 200, because Sun doubles it.
    int ProjectsPoints() const;

    // By type alone, so different projects may be equivalent.
    std::weak_ordering CompareTo(const Project& other) const {
        return ProjectType <=> other.ProjectType;
    }

    // Between projects of one type: among hundreds more cards win, otherwise the higher cards.
    bool hasBetterProjects(const Project& other) const;
    bool hasHigherCards(const Project& other) const;
    bool hasBetterSuit(const Project& other) const { return CardSuit > other.CardSuit; }

    // The cards follow from the other fields and are not compared.
    bool operator==(const Project& other) const {
        return ProjectType == other.ProjectType && ToCardType == other.ToCardType &&
               CardSuit == other.CardSuit;
    }
};

using ProjectList = std::vector<Project>;

// Only the team with the best single project scores its projects: the other list is emptied.
// When the two best projects are equal in every way, both teams keep theirs.
void RemoveInvalidProjects(PerTeam<ProjectList>& projects);

// Whether a team's projects leave the King and Queen of trumps free to count as a baloot.
bool IsBeloteAllowed(const Contract& contract, const ProjectList& projects);

// The entries of `claimed` that are among `available`, each at most once, in the order claimed.
ProjectList AcceptedProjects(const ProjectList& claimed, ProjectList available);

// The summary on the score sheet, such as "1X SIRA 1X 100".
std::string Text(const ProjectList& projects);

}  // namespace baloot

// Leaves out the cards, as equality does.
template <>
struct std::hash<baloot::Project> {
    std::size_t operator()(const baloot::Project& project) const {
        constexpr std::uint32_t kPrime = 397;
        const auto rank = static_cast<std::uint32_t>(project.ToCardType);
        const auto suit = static_cast<std::uint32_t>(project.CardSuit);
        return (((rank * kPrime) ^ suit) * kPrime) ^
               static_cast<std::uint32_t>(project.ProjectType);
    }
};
