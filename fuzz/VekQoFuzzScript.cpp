// Session scripts: the input is a script's text. Every line is read and
// checked, then those that pass are played in one simulated host kept for
// the whole run, as a long session would see them. The simulator allows a
// million frames a line; one input gets a budget of frames in all, so that it
// stays far under the run's time-out. "env" lines are left out: the host
// would keep what they set for the whole run, and a settings directory set so
// would have the AR panel write preference files wherever it points.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "VekQoSimHost.h"
#include "VekQoSimScript.h"
#include "VekQoSimVerbs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: the host lives as long as the process, like the application it stands for.
  static std::ostringstream* trace = new std::ostringstream;
  static VekQoSimHost* host = [] {
    unsetenv("VEK_SETTINGS_DIR");
    return new VekQoSimHost(*trace);
  }();
  std::vector<VekQoSimLine> lines;
  VekQoReadSimScriptText(std::string(reinterpret_cast<const char*>(data), size), lines);
  std::vector<const VekQoSimLine*> checked;
  std::string error;
  long frames = 100000;
  for (const VekQoSimLine& line : lines) {
    if (!VekQoSimHost::Check(line, error) || line.words[0] == "env") continue;
    int count = 0;
    if (line.words[0] == "frames" && line.words.size() > 1 && VekQoSimRead::Int(line.words[1], count) &&
        (frames -= count) < 0)
      continue;
    checked.push_back(&line);
  }
  for (const VekQoSimLine* line : checked) host->Run(*line, error);
  trace->str("");
  return 0;
}
