/*
 * Builds one command line text from an argument array and takes such a text apart again, with
 * double quotes guarding blanks.
 */
#include "launcher/command_line.h"

namespace launcher {

namespace {

bool NeedsQuotes(std::string_view argument) {
  // Unquoted, an empty argument would vanish when the line is split.
  if (argument.empty()) return true;
  return argument.find_first_of(" \t") != std::string_view::npos &&
         argument.find('"') == std::string_view::npos;
}

}  // namespace

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] ? argv[i] : "";
    if (i > 1) line += ' ';
    if (NeedsQuotes(argument)) {
      line += '"';
      line += argument;
      line += '"';
    } else {
      line += argument;
    }
  }
  return line;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts an argument, so "" yields an empty one.
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(std::move(current));
      // A moved-from string has no guaranteed content, so it is emptied before reuse.
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace launcher
