#pragma once
// --convert: every old-format Mistgale replay among the files converted to the new format, by
// the conversion and the safe replace of sundrel's edit dialog (its conversion box checked, the
// rest unchanged). Loads no plug-in: the conversion is no export.
#include <cstdio>
#include <string>
#include <vector>

namespace pellan::host {

// One line per old-format replay (converted, would convert, or failed and why) and a summary
// line on out. With dryRun nothing is written. Exit code: 0 when every old-format replay was
// converted (or would be) or there was none, 3 when one failed; a file that may be one but
// cannot be read counts as failed, and so does a file whose conversion ended in an exception
// (its line gives the exception's text). A file that is no old-format replay is never written.
int RunConversion(const std::vector<std::string>& files, bool dryRun, std::FILE* out);

}  // namespace pellan::host
