#pragma once
// The date-to-version table of the versus plug-ins, read from a text file beside the plug-in
// ("<plug-in>Version.txt"). Each accepted line is "key:name": key is the first date stamp
// (see date_stamp.h) from which name applies, and the file lists its entries newest first.
#include <string>
#include <string_view>
#include <vector>

#include "util/byte_view.h"

namespace pellan {

struct VersionEntry {
    std::string key;
    std::string name;
};

using VersionTable = std::vector<VersionEntry>;

constexpr std::string_view kUnknownVersion = "Unknown";

// The longest line the table takes in one piece; the rest of a longer line is read as the
// next line.
constexpr std::size_t kVersionLineBytes = 1023;

// The table held in a version file's bytes, one entry per accepted line, in file order:
// - the bytes are read as a Windows text-mode read sees them: every CR LF pair is one LF, and
//   a Ctrl-Z (0x1A) ends the text, so a file written on Windows and one written on Linux give
//   the same table;
// - a line is at most kVersionLineBytes bytes, ends at its first NUL, and loses one final LF
//   or CR;
// - a line that starts with ';' is a comment;
// - fields are separated by ':' (at character starts only), empty fields are dropped; a line
//   with fewer than two fields is ignored, fields after the second are.
VersionTable ParseVersionTable(ByteView fileBytes);

// The name of the first entry whose key is at most stamp, comparing unsigned bytes (a text
// that ends first is the smaller); kUnknownVersion when none is.
std::string_view LookupVersion(const VersionTable& table, std::string_view stamp);

}  // namespace pellan
