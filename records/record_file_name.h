#pragma once
// Where a user's record file lives: directory "jl" below the application directory, one file per
// user name. The user name is GBK and comes from outside (typed at login), so it is mapped to a
// file name that can never leave "jl" or become a hidden file.
//
// The rule, applied to the GBK bytes of the name:
//   - A byte below 0x80 is one character; any other byte together with the next is one character
//     when the pair converts to Unicode and back unchanged, otherwise the byte is an invalid
//     character on its own.
//   - A name is plain when it is not empty, does not start with "." or "%", and holds no "..",
//     "/", "\", byte below 32, byte 127 or invalid character. Its file name is the name in UTF-8
//     followed by ".jl", so ordinary Chinese and ASCII names keep their familiar files.
//   - Every other name becomes "%" + escaped name + ".jl", where each "%", ".", "/", "\", byte
//     below 32, byte 127 and byte of an invalid character is written as "%XX" (two upper-case hex
//     digits) and every other character is kept, in UTF-8.
// Plain file names never start with "%" and escaped ones always do; within each kind the mapping
// can be undone, so two different names never share a file.

#include <string>
#include <string_view>

namespace records {

// The UTF-8 file name (no directory) of userName's record file.
std::string RecordFileName(std::string_view userName);

// appDir (a UTF-8 path, with or without a trailing "/") joined with "jl".
std::string RecordDirectory(std::string_view appDir);
// The full UTF-8 path of userName's record file.
std::string RecordFilePath(std::string_view appDir, std::string_view userName);

}  // namespace records
