// baloot-sim: plays seeded games on a virtual clock. This file is only its command line.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "engine/runtime/log.h"
#include "sim/batch.h"
#include "sim/monkey_game.h"
#include "sim/online/online_game.h"
#include "sim/rules_game.h"
#include "sim/screens_command.h"
#include "sim/sheet_command.h"
#include "sim/training_game.h"

namespace {

// Runs a command whose options have been parsed, and answers the exit code.
using Action = std::function<int()>;

// CLI11 keeps references to these fields and writes them while parsing, after this function has
// returned, so they live on the heap. The caller has to hold the pointer until then; the commands
// do so by copying it into their action.
std::shared_ptr<sim::BatchOptions> AddBatchOptions(CLI::App& command) {
    constexpr int kMostGames = 1'000'000'000;
    constexpr int kMostThreads = 1024;
    auto options = std::make_shared<sim::BatchOptions>();
    command.add_option("--games", options->games, "How many games to play")
        ->check(CLI::Range(1, kMostGames));
    command.add_option("--seed", options->seed, "The first game's seed; the others count on");
    command.add_option("--record", options->record, "Copy every saved game into this folder");
    command.add_option("--threads", options->threads, "Games at a time; 0 for one on each core")
        ->check(CLI::Range(0, kMostThreads));
    return options;
}

Action Rules(CLI::App& command) {
    const auto options = AddBatchOptions(command);
    return [options] { return sim::RunBatch(*options, sim::PlayRulesGame); };
}

Action Screens(CLI::App& command) {
    const auto options = std::make_shared<sim::ScreensOptions>();
    command.add_option("--out", options->out, "The folder for the pictures")->required();
    command.add_option("--size", options->size, "Their size in pixels, as WxH");
    command.add_option("--filter", options->filter, "Only the scenes whose name contains this");
    return [options] { return sim::WriteScreens(*options) ? EXIT_SUCCESS : EXIT_FAILURE; };
}

Action Sheet(CLI::App& command) {
    const auto options = std::make_shared<sim::SheetOptions>();
    command.add_option("--out", options->out, "The folder for the pages")->required();
    return [options] { return sim::WriteSheet(*options) ? EXIT_SUCCESS : EXIT_FAILURE; };
}

Action Training(CLI::App& command) {
    const auto options = AddBatchOptions(command);
    return [options] { return sim::RunBatch(*options, sim::PlayTrainingGame); };
}

Action Online(CLI::App& command) {
    const auto options = AddBatchOptions(command);
    const auto online = std::make_shared<sim::OnlineOptions>();
    // The range applies to what is typed, not to the value that the field starts with. The blank
    // default string keeps that starting value, which would otherwise be captured, out of the
    // help.
    command.add_option("--humans", online->humans, "People in each game; else the seed chooses")
        ->check(CLI::Range(1, 4))
        ->default_str("");
    command.add_flag("--faults", online->faults, "Add delays, drops, restarts and leavers");
    // The callback runs while the command line is being parsed, so the log level is set before the
    // first game starts.
    command.add_flag_callback(
        "--verbose", [] { engine::SetLogLevel(engine::LogLevel::Info); },
        "Log the faults and what the devices make of them");
    return [options, online] {
        // Every game gets the same online options. The inner lambda borrows them from this
        // action's closure, which outlasts the call.
        return sim::RunBatch(*options,
                             [&](sim::BatchGame& game) { sim::PlayOnlineGame(game, *online); });
    };
}

Action Monkey(CLI::App& command) {
    const auto options = AddBatchOptions(command);
    return [options] { return sim::RunBatch(*options, sim::PlayMonkeyGame); };
}

// prepare runs for each command before parsing, and the action it returns runs afterwards, for the
// chosen command alone. A plain function pointer lets the table below be constexpr, which
// std::function would not.
struct Command {
    const char* name;
    const char* description;
    // Declares the command's options.
    Action (*prepare)(CLI::App& command);
};

constexpr Command kCommands[] = {
    {"rules", "Games between four random seats, checked against the rules", Rules},
    {"online", "Whole devices play through the server, by taps", Online},
    {"training", "Training games of the whole app, played by taps", Training},
    {"monkey", "Random taps, drags and back presses all over the app", Monkey},
    {"screens", "A picture of every screen in both languages", Screens},
    {"sheet", "Every picture of the catalogue at the size the screens give it", Sheet},
};

int Run(int argc, char** argv) {
    CLI::App app("Plays seeded games of Baloot on a virtual clock.", "baloot-sim");
    // Subcommands copy these defaults at the moment they are added, so this has to come before the
    // loop.
    app.option_defaults()->always_capture_default();
    // The lookup after parsing takes the front of the chosen subcommands and relies on there being
    // one.
    app.require_subcommand(1);

    // The app owns its subcommands and keeps them in place, so their addresses can serve as keys.
    std::map<const CLI::App*, Action> actions;
    for (const Command& command : kCommands) {
        CLI::App* parser = app.add_subcommand(command.name, command.description);
        actions[parser] = command.prepare(*parser);
    }
    // On a parse error, and equally on a call for help, this macro prints its message and returns
    // the exit code from Run, so no action starts.
    CLI11_PARSE(app, argc, argv);
    return actions.at(app.get_subcommands().front())();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "baloot-sim: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
