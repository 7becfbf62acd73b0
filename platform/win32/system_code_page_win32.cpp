// The path rule of the system's ANSI code page (util/system_path.h). The code page is fixed for
// the life of a process, so it is asked once.
#include <windows.h>

#include "util/system_path.h"

namespace pellan {

PathEncoding SystemPathEncoding() {
    static const PathEncoding encoding = PathEncodingOfCodePage(GetACP());
    return encoding;
}

}  // namespace pellan
