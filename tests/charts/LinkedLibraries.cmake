# The program links only the C and C++ runtimes (and, in the sanitizer
# build, the sanitizers'): its ELF NEEDED entries, read with readelf, hold
# nothing of librsvg, cairo, pango, glib or X11, which only the PNG module
# loads.
#   cmake -DPROGRAM= -DREADELF= -P LinkedLibraries.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${READELF} -d ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
if(status)
  message(FATAL_ERROR "readelf -d ${PROGRAM} failed: ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]\n]*)\\]" entries "${dynamic}")
set(needed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
  list(APPEND needed ${library})
endforeach()
if(NOT "libc.so.6" IN_LIST needed)
  message(FATAL_ERROR "no libc.so.6 among the needed libraries of ${PROGRAM}: ${needed}\n${dynamic}")
endif()
foreach(library IN LISTS needed)
  if(NOT library MATCHES "^(libstdc\\+\\+|libm|libgcc_s|libc|ld-linux[-a-z0-9_]*|libasan|libubsan)\\.so")
    message(FATAL_ERROR "${PROGRAM} needs ${library}; it may need only the C and C++ runtimes: ${needed}")
  endif()
endforeach()
message(STATUS "${PROGRAM} needs ${needed}")
