#pragma once
// What the benchmarks that start programs share: their command line, and their
// rounds. A round starts every program once, in the order given, so the
// machine's load falls on all of them alike, and a ratio is taken to the
// reference's figure in the same round.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Programs.h"

// The command line a benchmark takes: --rounds N, options of its own, programs
// as NAME=COMMAND, and with `command`, one command after "--".
struct Usage {
  std::string text;                 // what follows the benchmark's name
  int rounds = 0;                   // unless --rounds says otherwise
  std::vector<std::string> valued;  // its options that take a value
  std::vector<std::string> flags;   // and those that take none
  std::size_t programs = 0;         // at least this many
  bool command = false;
};

class Arguments {
 public:
  // Prints the usage and exits with status 2 on anything the usage does not name.
  Arguments(int argc, char** argv, Usage usage);

  int Rounds() const { return rounds_; }
  const std::vector<Program>& Programs() const { return programs_; }
  const std::vector<std::string>& Command() const { return command_; }
  bool Flag(const std::string& name) const;
  // Every value given to the option, in order.
  const std::vector<std::string>& Values(const std::string& name) const;
  int Number(const std::string& name, int otherwise) const;
  [[noreturn]] void Fail() const;

 private:
  std::string name_;
  Usage usage_;
  int rounds_;
  std::vector<Program> programs_;
  std::vector<std::string> command_;
  std::map<std::string, std::vector<std::string>> values_;
};

// One round's starts, by program.
template <class Start>
using Round = std::map<std::string, Start>;

// With `warm`, one untimed start of each program first, so each finds its files in
// the page cache. Then the rounds; each goes through the `ways` a program can be
// started (the links to the server; one for most), starting every program once in
// each. `start` gives the figures of one start, or nullopt when there was none.
// The rounds' starts, way by way.
template <class Start>
std::vector<std::vector<Round<Start>>> RunRounds(
    const std::vector<Program>& programs, int rounds, bool warm, std::size_t ways,
    const std::function<std::optional<Start>(const Program&, std::size_t way)>& start) {
  if (warm)
    for (const Program& program : programs) start(program, 0);
  std::vector<std::vector<Round<Start>>> done(ways);
  for (int round = 0; round < rounds; ++round)
    for (std::size_t way = 0; way < ways; ++way) {
      Round<Start>& starts = done[way].emplace_back();
      for (const Program& program : programs)
        if (std::optional<Start> figures = start(program, way))
          starts.emplace(program.name, *figures);
    }
  return done;
}

// Each program's figure `of` its starts into `figures`, with its ratio to the
// reference's in the same round when `reference` is given and started.
template <class Start, class Of>
void Gather(Figures& figures, const std::vector<Round<Start>>& rounds, const Of& of,
            const std::optional<std::string>& reference = std::nullopt) {
  for (const Round<Start>& round : rounds) {
    const auto theirs = reference ? round.find(*reference) : round.end();
    for (const auto& [name, start] : round)
      figures.Add(name, of(start),
                  theirs != round.end() ? std::optional(of(theirs->second)) : std::nullopt);
  }
}

// "Load average A before, B after, on N CPUs."; the load before is read when made.
class Machine {
 public:
  Machine();
  std::string Said() const;

 private:
  std::string before_;
};
