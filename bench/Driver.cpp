/*
 * Parses a benchmark's command line against its Usage and words the machine's load for the report.
 * The Arguments constructor does all the parsing and checking, so the accessors only look up what
 * it stored.
 */
#include "Driver.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// `rounds_` reads the member `usage_`, because the parameter has been moved from by then.
Arguments::Arguments(int argc, char** argv, Usage usage)
    : name_(argv[0]), usage_(std::move(usage)), rounds_(usage_.rounds) {
  const auto named = [](const std::vector<std::string>& list, const std::string& arg) {
    return std::find(list.begin(), list.end(), arg) != list.end();
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--" && usage_.command) {
      command_.assign(argv + i + 1, argv + argc);
      break;
    }
    // An option that needs a value but comes last fails this test and falls through to the usage
    // message.
    if ((arg == "--rounds" || named(usage_.valued, arg)) && i + 1 < argc)
      values_[arg].push_back(argv[++i]);
    else if (named(usage_.flags, arg))
      values_[arg];
    else if (auto program = ProgramFrom(arg); program && usage_.programs > 0)
      programs_.push_back(std::move(*program));
    else
      Fail();
  }
  rounds_ = Number("--rounds", usage_.rounds);
  if (rounds_ < 1 || programs_.size() < usage_.programs || (usage_.command && command_.empty()))
    Fail();
}

bool Arguments::Flag(const std::string& name) const { return values_.contains(name); }

const std::vector<std::string>& Arguments::Values(const std::string& name) const {
  // Static because a reference to it is returned.
  static const std::vector<std::string> none;
  const auto found = values_.find(name);
  return found != values_.end() ? found->second : none;
}

int Arguments::Number(const std::string& name, int otherwise) const {
  const std::vector<std::string>& given = Values(name);
  // The last value wins: "--rounds 5 --rounds 8" gives 8. Text that is no number gives 0, which
  // the constructor rejects for --rounds.
  return given.empty() ? otherwise : std::atoi(given.back().c_str());
}

void Arguments::Fail() const {
  std::fprintf(stderr, "usage: %s %s\n", name_.c_str(), usage_.text.c_str());
  std::exit(2);
}

Machine::Machine() : before_(LoadAverage()) {}

std::string Machine::Said() const {
  return "Load average " + before_ + " before, " + LoadAverage() + " after, on " +
         std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs.";
}
