# What a release needs from every build: the project's one version (project() above) as a
# header for tvphost --version and as a VERSIONINFO resource in each Windows binary, and
# reproducible bytes: no link time stamp, no build folder in any binary.
set(PELLAN_AUTHORS "the pellan developers")
set(PELLAN_COPYRIGHT "Copyright (c) 2026 ${PELLAN_AUTHORS}")

configure_file(${CMAKE_SOURCE_DIR}/cmake/pellan_version.h.in ${CMAKE_BINARY_DIR}/generated/pellan_version.h @ONLY)
add_library(pellan_version INTERFACE)
target_include_directories(pellan_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# __FILE__ and debug information name sources relative to the tree, wherever it lies.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
if(WIN32)
  # ld writes the link time into the PE header and the export directory unless told not to,
  # and by default derives a DLL's preferred address from the output path: a fixed address
  # instead (the DLLs are relocatable, and Windows places them where it likes anyway).
  add_link_options(-Wl,--no-insert-timestamp -Wl,--disable-auto-image-base)
endif()

# pellan_version_resource(TARGET FILE_NAME DLL|APP DESCRIPTION): gives a Windows binary its
# version resource; the description is Japanese, as Explorer shows it to the users.
function(pellan_version_resource target file_name kind description)
  if(NOT WIN32)
    return()
  endif()
  set(PELLAN_FILE_NAME ${file_name})
  set(PELLAN_FILE_TYPE VFT_${kind})
  set(PELLAN_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
  set(object ${CMAKE_BINARY_DIR}/generated/${target}_version.res.obj)
  # A program carries its manifest beside its version (resource 1 of type 24); a DLL none.
  if(kind STREQUAL "APP")
    set(PELLAN_MANIFEST "1 24 \"${CMAKE_SOURCE_DIR}/host/${target}.manifest\"")
  else()
    set(PELLAN_MANIFEST "")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_info.rc.in ${rc} @ONLY)
  # Compiled apart from the target's sources, so that none of the C and C++ options reach windres.
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} -O coff ${rc} ${object}
    DEPENDS ${rc} $<$<STREQUAL:${kind},APP>:${CMAKE_SOURCE_DIR}/host/${target}.manifest>
    COMMENT "Version resource of ${file_name}" VERBATIM)
  target_sources(${target} PRIVATE ${object})
endfunction()
