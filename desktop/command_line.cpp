#include "desktop/command_line.h"

#include <cstdio>

namespace elastica {

namespace {

constexpr int kBadUsage = 2;

std::string Usage(const ProgramHelp& help) {
  const std::string name = help.name;
  return "usage: " + name + " [--record FILE [--force] | --replay FILE]\n       " + name +
         " --help | --version\n" + std::string(help.summary) +
         "\nOptions:\n"
         "  --record FILE  write what you do in the window to FILE, as a trace script\n"
         "                 that elastica-trace or --replay plays back to the bit; it\n"
         "                 states the masses every 640 ticks and at the end (expect);\n"
         "                 FILE is written whole at every tick, locked while it is\n"
         "                 recorded, and may be a pipe that a program reads\n"
         "  --force        let --record overwrite FILE if it exists\n"
         "  --replay FILE  play the recording in FILE (a regular file, not a pipe or a\n"
         "                 device) on the screen, checking its expect lines; the\n"
         "                 pointer, Ctrl+R and typing wait until it ends (or Esc\n"
         "                 ends it), and then the program goes on live; how it ended\n"
         "                 is shown on the picture and printed on stderr\n"
         "  --help         print this and exit\n"
         "  --version      print the version and exit\n"
         "Keys:\n"
         "  Ctrl+R         start again as at start-up\n"
         "  Esc            end a replay here and go on live\n"
         "Exit status: 0 when the window closed (also on SIGTERM or SIGINT), 1 when\n"
         "there is no display or the recording could not be written to its end, 2 for\n"
         "a bad command line or a recording file that cannot be made or read.\n";
}

// As GNU tools do: what is wrong, and where to look, on two lines.
int BadUsage(const ProgramHelp& help, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", help.name,
               problem.c_str(), help.name);
  return kBadUsage;
}

}  // namespace

std::string VersionLine(const char* program) {
  return std::string(program) + " (Elastica) " + ELASTICA_VERSION;
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const ProgramHelp& help,
                                     WindowOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(Usage(help).c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts(VersionLine(help.name).c_str());
      return 0;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    if (arg == "--record" || arg == "--replay") {
      if (i + 1 == argc || *argv[i + 1] == '\0') {
        return BadUsage(help, "option '" + std::string(arg) + "' needs a FILE");
      }
      (arg == "--record" ? options.record : options.replay) = argv[++i];
      continue;
    }
    return BadUsage(help, "unknown option '" + std::string(arg) + "'");
  }
  if (!options.record.empty() && !options.replay.empty()) {
    return BadUsage(help, "--record and --replay cannot be used together");
  }
  if (options.force && options.record.empty()) {
    return BadUsage(help, "--force goes with --record");
  }
  return std::nullopt;
}

}  // namespace elastica
