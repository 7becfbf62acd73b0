# The layers of the code, checked when the build is configured: each folder includes only its
# own headers and those of the layers below it, and util makes no operating-system call.
#
#   util        text and byte helpers, the path rules (system_path.h); no system calls (the
#               system's ANSI code page comes from platform/win32/system_code_page_win32.cpp,
#               which the util library carries on Windows)
#   contract    the host contract, a header without code
#   platform    the operating system's faces (win32/, posix/): files, saves, dates, module,
#               profile, host buffer, text conversion; no dialog and no replay format
#   userblock   USER-block replays                  (platform, util, contract)
#   versus      what both versus formats share: version table, date stamps, extension (util)
#   mistgale    the Mistgale replays                (versus, util)
#   vortalis    the Vortalis replays                (versus, util)
#   frame       columns, rows, settings, replay numbers, each family behind the exports
#               (userblock, versus, platform, util, contract; neither game format nor dialogs)
#   dialogs     each dialog's logic, DialogView, and its two views: win32/ and terminal/
#               (frame and everything below it)
#   plugins     the exports written once, one descriptor per deliverable (everything above)
#   tools       replay builders and the sample set, the resource-script and dialog tools (util)
#   host        tvphost, which loads the plug-ins as files (mistgale for the conversion,
#               platform, util, contract; never a plug-in folder, the frame or the dialogs)
#   bench       the benchmark (everything above)
#
# The CMake libraries follow the same order: each links only the libraries of the layers below.
set(pellan_layer_util util)
set(pellan_layer_contract contract)
set(pellan_layer_platform platform util contract)
set(pellan_layer_userblock userblock platform util contract)
set(pellan_layer_versus versus util)
set(pellan_layer_mistgale mistgale versus util)
set(pellan_layer_vortalis vortalis versus util)
set(pellan_layer_frame frame userblock versus platform util contract)
set(pellan_layer_dialogs dialogs frame userblock mistgale vortalis versus platform util contract)
set(pellan_layer_plugins plugins dialogs frame userblock mistgale vortalis versus platform util contract)
set(pellan_layer_tools tools util)
set(pellan_layer_host host mistgale versus platform util contract)
set(pellan_layer_bench bench host tools plugins dialogs frame userblock mistgale vortalis versus platform util contract)

# System headers and calls through which util could reach the operating system (util formats
# texts with <cstdio>'s snprintf, so that header itself is allowed).
set(pellan_util_forbidden_headers
  "windows\\.h" "unistd\\.h" "dlfcn\\.h" "fcntl\\.h" "sys/[a-z_]+\\.h" "fstream" "filesystem")
set(pellan_util_forbidden_calls "fopen" "FILE *\\*" "getenv" "std::remove *\\(" "std::rename *\\(")

function(pellan_check_layer layer)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${layer}/*.h ${CMAKE_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_SOURCE_DIR}/${layer}/*.rc)
  foreach(file IN LISTS files)
    if(layer STREQUAL "util")
      file(READ ${file} text)
      foreach(call IN LISTS pellan_util_forbidden_calls)
        if(text MATCHES "${call}")
          message(FATAL_ERROR "${file}: util makes no operating-system call (${CMAKE_MATCH_0}); that belongs in platform/")
        endif()
      endforeach()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST pellan_layer_${layer})
          message(FATAL_ERROR "${file}: the ${layer} layer may not include from ${CMAKE_MATCH_1}/ (${line})")
        endif()
      elseif(layer STREQUAL "util")
        foreach(header IN LISTS pellan_util_forbidden_headers)
          if(line MATCHES "<${header}>")
            message(FATAL_ERROR "${file}: util makes no operating-system call (${line}); that belongs in platform/")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endfunction()

foreach(layer util contract platform userblock versus mistgale vortalis frame dialogs plugins tools host bench)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${layer})
    pellan_check_layer(${layer})
  endif()
endforeach()
