// VekQoSessionSimulator: plays a session script against the toolkit inside a
// simulated host (application, viewer, spatial-UI manager, headset and two
// controllers) and prints what the toolkit did.
//
//   VekQoSessionSimulator [--filter SUBJECT[,SUBJECT...]] [--quiet] [--snapshot FRAME:FILE.png]...
//                         [--expect TRACE] SCRIPT
//
// --filter keeps only the trace lines of those subjects (a line's first word),
// --quiet leaves out the per-frame lines. With --expect the trace is compared
// with the file instead of being printed; the exit status says whether they match.
// --snapshot draws the scene as the head sees it right after that frame
// (counted from 1 over the whole script) into a PNG file; each one given is
// written, two for one frame included.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "VekQoSimHost.h"
#include "VekQoSimScript.h"
#include "VekQoSimVerbs.h"

namespace {
// Messages may quote script words, which may hold any byte: control bytes
// are shown escaped, so that a NUL does not end the message early.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

int Usage() {
  std::fprintf(stderr,
               "usage: VekQoSessionSimulator [--filter SUBJECT[,SUBJECT...]] [--quiet] [--snapshot FRAME:FILE.png]... "
               "[--expect TRACE] SCRIPT\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string expected, script;
  std::set<std::string> subjects;
  bool quiet = false;
  std::vector<std::pair<int, std::string>> snapshots;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--expect") == 0 && i + 1 < argc) {
      expected = argv[++i];
    } else if (std::strcmp(argv[i], "--filter") == 0 && i + 1 < argc) {
      std::istringstream list(argv[++i]);
      for (std::string subject; std::getline(list, subject, ',');)
        if (!subject.empty()) subjects.insert(subject);
      if (subjects.empty()) return Usage();
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
      const std::string value = argv[++i];
      const size_t colon = value.find(':');
      int frame = 0;
      if (colon == std::string::npos || colon + 1 == value.size() ||
          !VekQoSimRead::Int(value.substr(0, colon), frame) || frame < 1)
        return Usage();
      snapshots.emplace_back(frame, value.substr(colon + 1));
    } else if (script.empty() && argv[i][0] != '-')
      script = argv[i];
    else
      return Usage();
  }
  if (script.empty()) return Usage();
  // A snapshot goes to a regular file or a new one: anything else there (a
  // FIFO, a device, a directory, a link) is refused before the run.
  for (const auto& [frame, path] : snapshots) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      std::fprintf(stderr, "VekQoSessionSimulator: cannot write the snapshot %s: it is not a regular file\n",
                   Printable(path).c_str());
      return 2;
    }
  }

  std::vector<VekQoSimLine> lines;
  std::string error;
  if (!VekQoReadSimScript(script, lines, error)) {
    std::fprintf(stderr, "VekQoSessionSimulator: %s\n", Printable(error).c_str());
    return 2;
  }

  VekQoSimSetTraceFilter(subjects, quiet);
  std::ostringstream trace;
  int status = 0;
  {
    VekQoSimHost host(trace);
    for (const auto& [frame, path] : snapshots) host.RequestSnapshot(frame, path);
    for (const VekQoSimLine& line : lines) {
      if (!host.Run(line, error)) {
        std::fprintf(stderr, "VekQoSessionSimulator: %s:%d: %s\n", Printable(script).c_str(), line.number,
                     Printable(error).c_str());
        status = 2;
        break;
      }
    }
    host.Shutdown();
    if (host.SnapshotsMissing() && status == 0) status = 2;
  }

  if (expected.empty()) {
    std::cout << trace.str();
    return status;
  }
  std::ifstream in(expected);
  if (!in) {
    std::fprintf(stderr, "VekQoSessionSimulator: cannot read %s\n", expected.c_str());
    return 2;
  }
  std::stringstream want;
  want << in.rdbuf();
  if (want.str() != trace.str()) {
    std::cout << "trace differs from " << expected << "\n--- got:\n" << trace.str();
    return 1;
  }
  std::cout << "trace matches " << expected << "\n";
  return status;
}
