/*
 * Ranks declared projects, drops the weaker team's list and checks claims against a list of
 * available ones. Two projects are compared by type first, then by card count or ranks, and by
 * suit last. The contest between teams uses the best project of each, which is why both lists must
 * have entries before it starts.
 */
#include "core/rules/project.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace baloot {
namespace {

int SumOfRanks(const CardsCollection& cards) {
    int sum = 0;
    for (const Card card : cards) sum += card.GetProjectValue();
    return sum;
}

// Of equally strong projects, the one declared last stands for the team.
const Project& BestOf(const ProjectList& projects) {
    const Project* best = &projects.front();
    for (const Project& project : projects) {
        const std::weak_ordering order = project.CompareTo(*best);
        if (std::is_eq(order) ? !best->hasBetterProjects(project) : std::is_gt(order))
            best = &project;
    }
    return *best;
}

bool Beats(const Project& project, const Project& other) {
    if (const auto order = project.CompareTo(other); std::is_neq(order)) return std::is_gt(order);
    if (project.hasBetterProjects(other)) return true;
    // Suit decides only when neither side has the better cards.
    return !other.hasBetterProjects(project) && project.hasBetterSuit(other);
}

}  // namespace

int Project::ProjectsPoints() const {
    const int faceValue = static_cast<int>(ProjectType);
    return ProjectType == baloot::ProjectType::Project_400 ? faceValue / 2 : faceValue;
}

bool Project::hasBetterProjects(const Project& other) const {
    // A run of five beats four of a kind here, 5 cards to 4, whatever their ranks.
    if (ProjectType == baloot::ProjectType::Project_100 && Cards.size() != other.Cards.size()) {
        return Cards.size() > other.Cards.size();
    }
    return hasHigherCards(other);
}

bool Project::hasHigherCards(const Project& other) const {
    return SumOfRanks(Cards) > SumOfRanks(other.Cards);
}

void RemoveInvalidProjects(PerTeam<ProjectList>& projects) {
    if (projects.southNorth.empty() || projects.eastWest.empty()) return;
    for (const Team team : kTeams) {
        ProjectList& opposing = projects[Opponents(team)];
        if (Beats(BestOf(projects[team]), BestOf(opposing))) {
            opposing.clear();
            // Leaving at once matters: the next round would ask BestOf for the front of the list
            // just emptied.
            return;
        }
    }
}

bool IsBeloteAllowed(const Contract& contract, const ProjectList& projects) {
    if (IsNoTrumpContract(contract.Type)) return false;
    const CardSuit trumps = ToCardSuit(contract.Type);
    // The first project that holds either card settles the answer. A run of three or four with
    // both leaves the pair free, a hundred uses it up, and a project with just one of them blocks
    // it.
    for (const Project& project : projects) {
        const bool hasKing = project.Cards.Contains({CardType::King, trumps});
        const bool hasQueen = project.Cards.Contains({CardType::Queen, trumps});
        if (hasKing && hasQueen) return project.ProjectType < ProjectType::Project_100;
        if (hasKing || hasQueen) return false;
    }
    return true;
}

ProjectList AcceptedProjects(const ProjectList& claimed, ProjectList available) {
    ProjectList accepted;
    for (const Project& project : claimed) {
        const auto found = std::ranges::find(available, project);
        if (found == available.end()) continue;
        // Takes the entry from `available`, because equality ignores the cards and a claim could
        // carry others. Erasing it below keeps a repeated claim from counting twice.
        accepted.push_back(*found);
        available.erase(found);
    }
    return accepted;
}

std::string Text(const ProjectList& projects) {
    constexpr std::pair<ProjectType, std::string_view> kLabels[] = {
        {ProjectType::Project_20, "X SIRA"},
        {ProjectType::Project_50, "X 50"},
        {ProjectType::Project_100, "X 100"},
        {ProjectType::Project_400, "X 400"},
    };
    std::string text;
    for (const auto& [type, label] : kLabels) {
        const auto count = std::ranges::count(projects, type, &Project::ProjectType);
        if (count == 0) continue;
        if (!text.empty()) text += ' ';
        text.append(std::to_string(count)).append(label);
    }
    return text;
}

}  // namespace baloot
