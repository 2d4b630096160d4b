#include "desktop/command_line.h"

#include <cstdio>
#include <string>

namespace elastica {

namespace {

constexpr int kBadUsage = 2;

std::string Usage(const ProgramHelp& help) {
  return std::string("usage: ") + help.name + " [--help | --version]\n" +
         std::string(help.summary) +
         "\nOptions:\n"
         "  --help     print this and exit\n"
         "  --version  print the version and exit\n";
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const ProgramHelp& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(Usage(help).c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s (Elastica) %s\n", help.name, ELASTICA_VERSION);
      return 0;
    }
    std::fprintf(stderr, "%s: unknown option '%s'\n%s", help.name, argv[i], Usage(help).c_str());
    return kBadUsage;
  }
  return std::nullopt;
}

}  // namespace elastica
