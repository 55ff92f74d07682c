"""Prints every speed and memory figure of a release build, one a line, with its goal.

Runs the benchmarks, the simulations, the load driver on loopback and the launch driver on a
virtual display, each bounded in time. Exits 1 when a goal is missed or a figure could not be had.
"""

import json
import os
import re
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

MINUTE = 60


@dataclass
class Figure:
    name: str
    value: float
    unit: str
    # None for a figure that has no goal.
    goal: str | None = None
    met: bool = True
    # Why the figure could not be had; its value means nothing then.
    failure: str | None = None


class Missing(Exception):
    """A figure that could not be measured, and why."""


def at_most(name, value, unit, limit, goal=None):
    return Figure(name, value, unit, goal or f"{limit:g} {unit} at most",
                  value <= limit)


def under(name, value, unit, limit):
    return Figure(name, value, unit, f"under {limit:g} {unit}", value < limit)


def at_least(name, value, unit, limit):
    return Figure(name, value, unit, f"{limit:g} {unit} or more",
                  value >= limit)


def failed(name, failure, goal):
    return Figure(name, 0, "", goal, False, failure)


def run(command, seconds):
    """The output of a command that must succeed within the time."""
    try:
        done = subprocess.run(command, capture_output=True, text=True,
                              timeout=seconds, check=False)
    except subprocess.TimeoutExpired as expired:
        raise Missing(f"{Path(command[0]).name} took over {seconds} s") \
            from expired
    if done.returncode != 0:
        last = (done.stderr or done.stdout).strip().splitlines()[-1:]
        raise Missing(f"{Path(command[0]).name} failed: {' '.join(last)}")
    return done.stdout


class Bench:
    """The benchmarks of baloot-bench, in milliseconds unless named."""

    def __init__(self, programs):
        output = run([programs / "baloot-bench", "--benchmark_format=json"],
                     30 * MINUTE)
        self.results = {}
        for result in json.loads(output)["benchmarks"]:
            name = result["run_name"].split("/")[0]
            if result.get("error_occurred"):
                raise Missing(f"{name}: {result.get('error_message')}")
            self.results[name] = result

    def result(self, name):
        if name not in self.results:
            raise Missing(f"there is no benchmark {name}")
        return self.results[name]

    def milliseconds(self, name):
        result = self.result(name)
        per_unit = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}
        return result["real_time"] * per_unit[result["time_unit"]]

    def figures(self):
        plays = self.result("RulesPlayout")["items_per_second"] / 1e6
        yield at_least("RulesPlayout: card plays on one core", plays, "million a second", 10)
        yield under("SaveSnapshot: encoding", self.milliseconds("SaveSnapshot"),
                    "ms", 0.1)
        yield Figure("LoadSnapshot: decoding", self.milliseconds("LoadSnapshot"),
                     "ms")
        yield under("TableFrame: the app's work for a frame of dealing",
                    self.milliseconds("TableFrame"), "ms", 0.5)
        yield at_most("TableFrame: draw calls",
                      self.result("TableFrame")["draw_calls"], "calls", 60)
        yield self.score_sheet_picture()
        yield under("LeaderboardTop50Of100000",
                    self.milliseconds("LeaderboardTop50Of100000"), "ms", 5)
        yield under("FirstScreenLoad: what the first screen needs",
                    self.milliseconds("FirstScreenLoad"), "ms", 100)
        training = self.result("TrainingGame")
        yield Figure("TrainingGame: one game of the whole app",
                     self.milliseconds("TrainingGame"), "ms")
        yield Figure("TrainingGame: heap kept by each", training["bytes_kept"],
                     "bytes")

    def score_sheet_picture(self):
        """The frame may draw and read the pixels, but must leave the encoding
        to another thread: it may not take a quarter of the encoding more."""
        counters = self.result("ScoreSheetPicture")
        plain = counters["plain_frame_ms"]
        pixels = counters["pixels_ms"]
        encoding = counters["encoding_ms"]
        limit = plain + pixels + encoding / 4
        goal = (f"{limit:.1f} ms at most: a plain frame ({plain:.3f} ms), the "
                f"drawing and reading of the pixels ({pixels:.1f} ms) and not "
                f"the PNG's encoding ({encoding:.0f} ms)")
        return at_most("ScoreSheetPicture: the frame that takes it",
                       self.milliseconds("ScoreSheetPicture"), "ms", limit, goal)


def simulation(programs, command, limit=None):
    """Its wall time, with all the cores that it finds."""
    name = "baloot-sim " + " ".join(command)
    start = time.monotonic()
    run([programs / "baloot-sim", *command], 2 * (limit or 10 * MINUTE))
    seconds = time.monotonic() - start
    yield under(name, seconds, "s", limit) if limit else Figure(name, seconds, "s")


def number_after(lead, text):
    found = re.search(re.escape(lead) + r"\s*([0-9.]+)", text)
    if not found:
        raise Missing(f"no figure after '{lead}' in: {text}")
    return float(found[1])


# The budgets that the server needs beyond its defaults for the 16,000 players of 4,000
# households, as --server-arg=--option=value: they all sign up within a few minutes, where a
# server's players come over days.
LOAD_SERVER_ARGS = ["--server-arg=--sign-ups-overall=1000/20000"]

# The crowds at the ways in: handshakes, keep-alives, signed-in connections and strangers. The
# honest /health is held to a second beside each, and the keep-alive's p99 to this, in ms.
WAYS_IN_CROWDS = {"handshake flood": 100, "keep-alive flood": 20, "signed-in connections": 100,
                  "reopening strangers": 100}
# The share of a core that the server's relay thread may take while sign-ins churn.
CHURN_RELAY_PERCENT = 50

SIEGE_CROWDS = ["idle connections", "request flood", "throwaway rooms",
                "squatted room", "matchmaking", "notice flood", "held moves", "unread outboxes",
                "reports", "requests", "invitations", "stutter", "connection flood",
                "sign-in churn", *WAYS_IN_CROWDS]

# The crowds whose calls wait on the database or sign in, which must leave the relay alone: the
# honest keep-alive's p99 in ms. The others' is 100 ms.
QUIET_RELAY_CROWDS = {"reports": 20, "requests": 20, "sign-in churn": 20, "small writes": 20}

# Small writes from 40 addresses, each connection under the message rate.
SMALL_WRITES_ARGS = ["--crowds", "flood", "--flood-calls=writes", "--addresses", "40"]

# What the server keeps while a crowd runs, in MB: the figure, the line that gives it, its limit.
SIEGE_MEGABYTES = [
    ("server resident memory with unread outboxes", "resident memory with unread outboxes: ", 300),
    ("server resident memory with invitations", "resident memory with invitations: ", 300),
    ("accounts.db growth with reports", "accounts.db growth with reports: ", 20),
    ("accounts.db growth with requests", "accounts.db growth with requests: ", 20),
    ("server resident memory after the throwaway rooms",
     "resident memory after throwaway rooms: ", 300),
]

# The idle sockets once more, against a server that has fewer descriptors than the crowd has
# sockets, so that it is full and has to make way for the honest player.
FULL_SERVER_ARGS = ["--crowds", "idle", "--server-arg=--max-connections=15000"]


def load(programs):
    for part in (relay, siege, full_server, small_writes, network_crowds):
        try:
            yield from part(programs)
        except Missing as missing:
            print(f"load: NOT MEASURED: {missing}", flush=True)
            yield failed(f"load: {part.__name__}", str(missing), "measured")


def relay(programs):
    output = run([programs / "baloot-load", "--rooms", "4000", "--seconds", "20",
                  *LOAD_SERVER_ARGS], 15 * MINUTE)
    yield under("relay p99 of 16,000 players in 4,000 rooms",
                number_after("p99", output), "ms", 10)
    yield under("server memory a player", number_after("MB resident,", output),
                "KB", 25)


def measured(name, output, lead, pattern, make, goal,
             failure=r"FAILED \((.*)\)$"):
    """The figure on the first line that starts with the lead and goes on as
    the pattern says, or the failure that the driver printed in its place."""
    reason = "the driver printed no such line"
    for line in output.splitlines():
        if not line.startswith(lead):
            continue
        rest = line[len(lead):]
        if found := re.match(pattern, rest):
            return make(found)
        if found := re.match(failure, rest):
            reason = found[1]
            break
    return failed(name, reason, goal)


def honest_figures(output, crowds, names=None):
    """The honest player's figures beside each crowd, under the name given
    for its line, if any."""
    for crowd in crowds:
        shown = (names or {}).get(crowd, crowd)
        name = f"{shown}: honest login"
        yield measured(name, output, f"{crowd}: ", r"login ([0-9.]+) s",
                       lambda found: under(name, float(found[1]), "s", 1),
                       "under 1 s", r"login FAILED \((.*?)\), keep-alive")
        name = f"{shown}: honest keep-alive p99"
        limit = {**QUIET_RELAY_CROWDS, **WAYS_IN_CROWDS}.get(shown, 100)
        yield measured(name, output, f"{crowd}: ",
                       r"login .*, keep-alive p99 ([0-9.]+) ms",
                       lambda found: under(name, float(found[1]), "ms", limit),
                       f"under {limit} ms",
                       r"login .*, keep-alive FAILED \((.*?)\)(, /health|$)")
        if shown not in QUIET_RELAY_CROWDS and shown not in WAYS_IN_CROWDS:
            continue
        name = f"{shown}: honest /health"
        yield measured(name, output, f"{crowd}: ", r"login .*, /health ([0-9.]+) s",
                       lambda found: under(name, float(found[1]), "s", 1),
                       "under 1 s", r"login .*, /health FAILED \((.*)\)$")


def health(output, name):
    return measured(name, output, "idle connections: ",
                    r"/health answered ([0-9]+) of ([0-9]+)",
                    lambda found: at_least(f"{name}, of {found[2]}", float(found[1]),
                                           "answers", float(found[2])),
                    "every one answered")


def full_server(programs):
    """Idle sockets that fill the server, beside an honest player."""
    output = run([programs / "baloot-siege", *FULL_SERVER_ARGS], 5 * MINUTE)
    for figure in honest_figures(output, ["idle connections"]):
        yield Figure(f"full server: {figure.name}", figure.value, figure.unit,
                     figure.goal, figure.met, figure.failure)
    yield health(output, "full server: /health beside idle sockets")


def small_writes(programs):
    """Writes of a row or two from many addresses, beside an honest player."""
    output = run([programs / "baloot-siege", *SMALL_WRITES_ARGS], 5 * MINUTE)
    yield from honest_figures(output, ["request flood"], {"request flood": "small writes"})


# The crowds that spread over addresses, networks and throwaway accounts. The squats last 10 minutes
# and the sign-ups 5 by default; here they are shorter, so that ./measure stays within about half an
# hour. `baloot-siege --crowds rotation rotation-v6 challenges sign-ups` runs them in full.
NETWORK_CROWDS = ["rotating squat", "rotating squat over /64s", "challenges", "sign-ups"]
NETWORK_CROWD_ARGS = ["--crowds", "rotation", "rotation-v6", "challenges", "sign-ups",
                      "--rotation-seconds=180", "--sign-up-seconds=120"]


def network_crowds(programs):
    """Squatters that rotate over addresses and /64s beside app-like players, throwaway accounts
    that challenge a friend, strangers' requests after a gift card, and sign-ups beside 300
    addresses."""
    output = run([programs / "baloot-siege", *NETWORK_CROWD_ARGS], 20 * MINUTE)
    yield from honest_figures(output, NETWORK_CROWDS)
    for title in NETWORK_CROWDS[:2]:
        name = f"{title}: the longest wait from START to the deal"
        goal = "every player dealt, within 90 s of every START"
        yield measured(name, output, f"{title}: ",
                       r"([0-9]+) of ([0-9]+) honest players dealt, [0-9]+ deals, "
                       r"the longest wait ([0-9.]+) s",
                       lambda found, name=name, goal=goal: Figure(
                           f"{name}, {found[1]} of {found[2]} players dealt",
                           float(found[3]), "s", goal,
                           found[1] == found[2] and float(found[3]) < 90),
                       goal, r"(?:FAILED|SKIPPED) \((.*)\)$")
    for lead in re.findall(r"^(challenges by [0-9]+): ", output, re.MULTILINE):
        name = f"{lead} throwaway accounts: the friend seated by the host's invitation"
        yield measured(name, output, f"{lead}: ", r"the friend (was seated|was NOT seated) in",
                       lambda found, name=name: Figure(name, found[1] == "was seated", "seated",
                                                       "seated", found[1] == "was seated"),
                       "seated")
    name = "requests after a gift card: the gift card"
    yield measured(name, output, "requests by ", r"[0-9]+: the gift card (in place|NOT)",
                   lambda found: Figure(name, found[1] == "in place", "in place", "in place",
                                        found[1] == "in place"),
                   "in place")
    name = "sign-ups beside 300 addresses: honest sign-ups refused"
    yield measured(name, output, "sign-ups: ",
                   r"([0-9]+) of ([0-9]+) honest newcomers signed up, ([0-9]+) Denied, "
                   r"([0-9]+) failed",
                   lambda found: at_most(f"{name}, of {found[2]}",
                                         float(found[3]) + float(found[4]), "refused", 0,
                                         "none Denied"),
                   "none Denied")


def siege(programs):
    """An honest player beside each hostile crowd, and what the crowds left."""
    output = run([programs / "baloot-siege"], 30 * MINUTE)
    yield from honest_figures(output, SIEGE_CROWDS)
    yield health(output, "/health beside idle sockets")
    name = "honest game among held moves, players who heard its opening and its move"
    yield measured(name, output, "held moves: ",
                   r"honest game opened ([0-9]+) of 4 and moved ([0-9]+) of 4",
                   lambda found: at_least(name, float(min(int(found[1]), int(found[2]))),
                                          "of 4", 4),
                   "4 of 4")
    for name, lead, limit in SIEGE_MEGABYTES:
        yield measured(name, output, lead, r"(-?[0-9.]+) MB",
                       lambda found: under(name, float(found[1]), "MB",
                                                                  limit),
                       f"under {limit} MB")
    name = "honest starts seated in a squatted room"
    yield measured(name, output, "squatted room: ", r"([0-9]+) of ([0-9]+) starts",
                   lambda found: at_most(f"{name}, of {found[2]}", float(found[1]),
                                         "starts", 0, "never"),
                   "never")
    name = "matchmaking: the longest wait from START to the deal"
    yield measured(name, output, "matchmaking: ",
                   r"([0-9]+) of ([0-9]+) honest players dealt, [0-9]+ deals, "
                   r"the longest wait ([0-9.]+) s",
                   lambda found: Figure(
                       f"{name}, {found[1]} of {found[2]} players dealt",
                       float(found[3]), "s", "every player dealt, within 90 s",
                       found[1] == found[2] and float(found[3]) < 90),
                   "every player dealt, within 90 s")
    name = "notice flood: the honest member kept"
    yield measured(name, output, "notice flood: ",
                   r"honest member (kept|dropped after ([0-9.]+) s)",
                   lambda found: Figure(name, float(found[2] or 0),
                                        "s until dropped" if found[2] else "drops",
                                        "never dropped", not found[2]),
                   "never dropped")
    name = "sign-in churn: the server's relay thread"
    yield measured(name, output, "relay thread during the sign-in churn: ", r"([0-9.]+) %",
                   lambda found: under(name, float(found[1]), "% of a core", CHURN_RELAY_PERCENT),
                   f"under {CHURN_RELAY_PERCENT} % of a core")
    name = "stutter: the sender closed"
    yield measured(name, output, "stutter: ", r"closed after ([0-9.]+) s",
                   lambda found: under(name, float(found[1]), "s", 1), "under 1 s")
    name = "connection flood: honest /health p99"
    yield measured(name, output, "connection flood: ", r"health p99 ([0-9.]+) ms",
                   lambda found: under(name, float(found[1]), "ms", 200),
                   "under 200 ms", r"health FAILED \((.*)\)$")
    endings = [line for line in output.splitlines()
               if line.startswith("server: ended")]
    yield (failed("server up through every crowd", "; ".join(endings), "no crash")
           if endings else Figure("server up through every crowd", 0, "crashes",
                                  "no crash"))


def assets(build):
    files = [file for file in (build / "share" / "baloot").rglob("*")
             if file.is_file()]
    megabytes = sum(file.stat().st_size for file in files) / 1e6
    yield under("built assets", megabytes, "MB", 12)


def launch(programs):
    output = run([programs / "baloot-launch", "--runs", "3"], 15 * MINUTE)
    figure = {name: number_after(name + ":", output) for name in [
        "empty window first frame", "game first frame", "home screen",
        "idle at home", "settings over the home", "idle at the leaderboard", "still screen",
        "at the table while a turn timer runs", "empty window memory",
        "memory at home", "memory at the table"]}
    yield under("launch to a usable home screen, warm", figure["home screen"],
                "ms", 500)
    lag = figure["game first frame"] - figure["empty window first frame"]
    yield at_most(
        f"first frame after the empty window's ({figure['game first frame']:.0f}"
        f" against {figure['empty window first frame']:.0f} ms)", lag, "ms", 50)
    yield Figure("resident memory at home", figure["memory at home"], "MB")
    yield Figure("resident memory at the table", figure["memory at the table"],
                 "MB")
    extra = figure["memory at the table"] - figure["empty window memory"]
    yield at_most(
        f"memory at the table above the empty window's "
        f"({figure['empty window memory']:.0f} MB)", extra, "MB", 40)
    yield under("idle CPU on the leaderboard, where nothing moves",
                figure["idle at the leaderboard"], "% of a core", 1)
    yield under("CPU of a still screen, the leaderboard left open",
                figure["still screen"], "% of a core", 0.1)
    yield under("idle CPU at home, whose rays turn", figure["idle at home"],
                "% of a core", 15)
    yield under("CPU with the settings over the home, whose rays turn beneath them",
                figure["settings over the home"], "% of a core", 5)
    yield under("CPU at the table while a turn timer runs",
                figure["at the table while a turn timer runs"], "% of a core", 10)
    yield from wayland(output)


# The figures of the game's window on Wayland, each under its lead and its goal in % of a core.
# Where the compositor cannot run, the driver says why on each figure's line.
WAYLAND_FIGURES = [
    ("idle CPU at home on Wayland, whose rays turn", "on Wayland at home", 15),
    ("CPU with the settings over the home on Wayland",
     "on Wayland, the settings open on the home", 5),
    ("CPU of a still screen on Wayland, the leaderboard left open",
     "on Wayland, the leaderboard left still", 0.1),
]


def wayland(output):
    for name, lead, limit in WAYLAND_FIGURES:
        yield measured(name, output, f"{lead}: ", r"([0-9.]+) % of a core",
                       lambda found:
                       under(name, float(found[1]), "% of a core", limit),
                       f"under {limit:g} % of a core",
                       r"(not measured \(.*\))$")


def say(figure):
    verdict = ("met" if figure.met else "MISSED") if figure.goal else "no goal"
    goal = f" (goal: {figure.goal})" if figure.goal else ""
    value = (f"FAILED: {figure.failure}" if figure.failure is not None
             else f"{figure.value:.3g} {figure.unit}")
    print(f"{figure.name}: {value}{goal}: {verdict}", flush=True)


def main(build):
    programs = build / "bin"
    print(f"on {os.cpu_count()} cores, with a load average of "
          f"{os.getloadavg()[0]:.1f}: times grow when others use the machine",
          flush=True)
    groups = [("benchmarks", lambda: Bench(programs).figures()),
              ("rules", lambda: simulation(programs, ["rules", "--games", "2000"],
                                           MINUTE)),
              ("online", lambda: simulation(
                  programs, ["online", "--faults", "--games", "1000"], 10 * MINUTE)),
              ("training", lambda: simulation(programs,
                                              ["training", "--games", "200"])),
              ("load", lambda: load(programs)),
              ("assets", lambda: assets(build)),
              ("launch", lambda: launch(programs))]
    all_met = True
    for group, figures in groups:
        try:
            for figure in figures():
                say(figure)
                all_met &= figure.met
        except Missing as missing:
            print(f"{group}: NOT MEASURED: {missing}", flush=True)
            all_met = False
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
