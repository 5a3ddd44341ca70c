/*
 * Starts the program once with the xwaits library preloaded and a temporary file as its log, and
 * takes the number of lines in that log at the first frame as the count.
 */
#include "ServerWaits.h"

#include <unistd.h>

#include <fstream>

#include "FirstFrame.h"

std::optional<int> ServerWaits(ScreenWatch& screen, const std::vector<std::string>& argv,
                               const std::string& xwaitsLibrary) {
  char log[] = "/tmp/xwaits.XXXXXX";
  const int file = mkstemp(log);
  if (file < 0) return std::nullopt;
  close(file);
  struct Counted {
    const char* log;
    std::optional<int> waits;
  } counted{log, std::nullopt};
  // Read at the frame: closing the window costs waits of its own.
  const auto atFrame = [](pid_t, void* context) {
    auto& c = *static_cast<Counted*>(context);
    std::ifstream lines(c.log);
    int n = 0;
    for (std::string line; std::getline(lines, line);) ++n;
    c.waits = n;
  };
  TimeStart(screen, argv, false, {{"LD_PRELOAD", xwaitsLibrary}, {"XWAITS_LOG", log}},
            atFrame, &counted);
  unlink(log);
  // Still nullopt if the callback never ran; an empty log gives 0.
  return counted.waits;
}
