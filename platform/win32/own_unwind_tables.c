/* The 32-bit plug-ins' start of their unwind tables, linked in place of the toolchain's
 * crtbegin.o (plugins/CMakeLists.txt puts it first on the start-file path with -B).
 *
 * The toolchain's copy registers a module's DWARF unwind tables with libgcc_s_dw2-1.dll
 * whenever another module of the process has loaded that DLL before, and with the runtime linked
 * into the module otherwise. A plug-in links its runtime statically, and that runtime looks for
 * a frame only among the tables registered with it: in a host that had loaded the DLL, a
 * std::bad_alloc thrown inside an export found no handler, the call barrier never saw it, and
 * the host ended. This copy always registers them with the runtime linked in, so the plug-in
 * neither looks for nor loads that DLL. */
#include <stdlib.h>

struct object; /* the runtime's bookkeeping of one module's tables */
void __register_frame_info(const void *begin, struct object *ob);
void *__deregister_frame_info(const void *begin);

/* Where this module's .eh_frame contributions begin: the objects linked after this one (the
 * plug-in's code and its runtime) follow, and crtend.o ends them with a zero word. Compiled
 * without unwind tables of its own, so that this is the file's only .eh_frame content. */
__attribute__((used, section(".eh_frame"), aligned(4))) static const char eh_frame_begin[0] = {};

/* The runtime's struct object is six words on i386; room for eight. */
static struct {
    void *words[8];
} unwind_object;

void __gcc_deregister_frame(void) { __deregister_frame_info(eh_frame_begin); }

/* Called by crtend.o's constructor entry when the module starts. */
void __gcc_register_frame(void) {
    __register_frame_info(eh_frame_begin, (struct object *)&unwind_object);
    atexit(__gcc_deregister_frame);
}
