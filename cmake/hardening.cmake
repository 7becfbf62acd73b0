# The platform's hardening, asked for in every build (each flag explicitly, even where the
# toolchain already defaults to it) and checked in every shipped file: tests/pe for the Windows
# files, tests/elf for the Linux ones.
#
#   - -fstack-protector-strong: a canary in every function with a local array or a local whose
#     address is taken.
#   - _FORTIFY_SOURCE=2: the checked forms of memcpy, snprintf and their kin where the compiler
#     knows the size of the destination. Only where the build optimises: the headers need
#     __OPTIMIZE__ and otherwise warn (glibc) or do nothing (mingw-w64), and the Debug presets
#     (sanitize, fuzz) build with -O0.
#   - Windows: ASLR (--dynamicbase) and DEP (--nxcompat); high-entropy ASLR on x86_64; NO_SEH on
#     i686, since that toolchain unwinds through DWARF tables (dw2), no object or runtime library
#     carries a SafeSEH table (.sxdata) and no code registers a structured exception handler:
#     Windows then never has to trust a handler inside these images. libssp, which holds the
#     canary's failure path and the checked functions for mingw-w64, is linked in by its file
#     name, statically, so that the binaries still import only system DLLs.
#   - Linux: full RELRO (the relocated data read-only, every symbol bound at load) and
#     position-independent executables (tvphost).

# The build types that optimise, and so get _FORTIFY_SOURCE (tests/elf checks for it there).
set(PELLAN_FORTIFIED_BUILD_TYPES Release RelWithDebInfo MinSizeRel)
if(CMAKE_BUILD_TYPE IN_LIST PELLAN_FORTIFIED_BUILD_TYPES)
  set(PELLAN_FORTIFIED ON)
else()
  set(PELLAN_FORTIFIED OFF)
endif()

add_compile_options(-fstack-protector-strong)
if(PELLAN_FORTIFIED)
  add_compile_options(-D_FORTIFY_SOURCE=2)
endif()

if(WIN32)
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(-Wl,--high-entropy-va)
  else()
    add_link_options(-Wl,--no-seh)
  endif()
  link_libraries(-l:libssp.a)
else()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
endif()
