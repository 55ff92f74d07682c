/*
 * On its first frame, finds the projects of two fixed hands under one hearts contract, logs them,
 * then logs which remain once the two teams' lists are compared.
 */
#include "core/flow/test_manager.h"

#include "core/rules/hand.h"
#include "engine/runtime/log.h"

namespace baloot {
namespace {

using CardSuit::Clubs;
using CardSuit::Diamonds;
using CardSuit::Hearts;
using CardSuit::Spades;
using enum CardType;

constexpr Contract kContract = Contract::BidBy(PlayerPosition::SOUTH, ContractType::HEARTS);

ProjectList LoggedProjects(const Hand& hand) {
    ProjectList projects = hand.FindAvailableProjects(kContract);
    engine::LogInfo("Total combinations {}", projects.size());
    for (const Project& project : projects) {
        engine::LogInfo("{}: {}", project.ProjectsPoints(), project.Cards.ToString());
    }
    return projects;
}

}  // namespace

void TestManager::OnFirstFrame() {
    // Hearts hold jack to king, including the king and queen of the contract's suit. Clubs run
    // from seven to nine; the missing ten keeps the jack out.
    const Hand twoRuns{{Jack, Hearts}, {Queen, Hearts}, {King, Hearts}, {Seven, Clubs},
                       {Eight, Clubs}, {Nine, Clubs},   {Jack, Clubs},  {Ace, Spades}};
    // The ten of spades fits both the four tens and the run from seven to ten.
    const Hand fourTens{{Ten, Clubs},    {Ten, Diamonds}, {Ten, Hearts},  {Ten, Spades},
                        {Seven, Spades}, {Eight, Spades}, {Nine, Spades}, {Ace, Diamonds}};
    PerTeam<ProjectList> projects{LoggedProjects(twoRuns), LoggedProjects(fourTens)};
    engine::LogInfo("Baloot allowed: {}", IsBeloteAllowed(kContract, projects.southNorth));

    // Edits both lists in place, so the baloot check above still sees the full list.
    RemoveInvalidProjects(projects);
    engine::LogInfo("Standing: [{}] and [{}]", Text(projects.southNorth), Text(projects.eastWest));
}

}  // namespace baloot
