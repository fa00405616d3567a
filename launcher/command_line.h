#pragma once
// The process command line as one text, the form the runtime's entry receives.
//
// Joining (launcher): the arguments after the program name, separated by one space. An argument
// that is empty, or holds a blank or a tab and no double quote, is enclosed in double quotes; any
// other argument is taken as it is, so an argument that carries its own quotes (the option
// /lib"/path with blanks/tamric.tle") arrives unchanged.
//
// Splitting (runtime): blanks and tabs separate arguments except inside double quotes; the quotes
// themselves are dropped. Splitting a joined line gives back arguments without double quotes.

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

std::string JoinArguments(int argc, const char* const* argv);
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace launcher
