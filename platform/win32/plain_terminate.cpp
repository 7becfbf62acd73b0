// The plug-ins' end for an exception that nothing catches: abort, as the default handler does
// after it has printed the exception's type to standard error. Inside the host no one reads
// that text, and the default handler brings the runtime's symbol demangler along: about 50 KB
// of each DLL. Defined here, it keeps the runtime's copy out of the link.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
