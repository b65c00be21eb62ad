# Read by cpack before it makes the Debian package: the Depends and Recommends
# fields, from the libraries the built binaries link to, as dpkg-shlibdeps
# finds them. The program and the Python module give Depends; the PNG module
# gives Recommends, less what Depends already holds. Without dpkg-shlibdeps
# the fields name the packages without versions.
include(${CPACK_KOVA_BINARIES_FILE})

set(kova_depends "${CPACK_KOVA_RUNTIME_DEPENDS}")
set(kova_recommends "${CPACK_KOVA_PNG_RECOMMENDS}")
if(CPACK_KOVA_SHLIBDEPS)
  # dpkg-shlibdeps reads a debian/control, which may be empty.
  set(kova_scratch ${CPACK_KOVA_SCRATCH})
  file(REMOVE_RECURSE ${kova_scratch})
  file(WRITE ${kova_scratch}/debian/control "")
  set(kova_arguments)
  foreach(binary IN LISTS kova_depends_binaries)
    list(APPEND kova_arguments -e${binary})
  endforeach()
  if(kova_recommends_binaries)
    list(APPEND kova_arguments -dRecommends)
    foreach(binary IN LISTS kova_recommends_binaries)
      list(APPEND kova_arguments -e${binary})
    endforeach()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CPACK_KOVA_SHLIBDEPS} -O ${kova_arguments}
    WORKING_DIRECTORY ${kova_scratch}
    RESULT_VARIABLE kova_status OUTPUT_VARIABLE kova_fields ERROR_VARIABLE kova_errors)
  file(REMOVE_RECURSE ${kova_scratch})
  if(NOT kova_status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps ${kova_arguments} failed:\n${kova_errors}")
  endif()
  if(kova_fields MATCHES "shlibs:Depends=([^\n]*)")
    set(kova_depends "${CMAKE_MATCH_1}")
  endif()
  set(kova_recommends)
  if(kova_fields MATCHES "shlibs:Recommends=([^\n]*)")
    set(kova_recommends "${CMAKE_MATCH_1}")
  endif()
endif()

# A control field of the parts that are not empty, comma-separated.
function(kova_join_field field)
  set(parts)
  foreach(part IN LISTS ARGN)
    if(part)
      list(APPEND parts "${part}")
    endif()
  endforeach()
  string(JOIN ", " joined ${parts})
  set(${field} "${joined}" PARENT_SCOPE)
endfunction()
kova_join_field(CPACK_DEBIAN_PACKAGE_DEPENDS "${kova_depends}" "${CPACK_KOVA_PYTHON_DEPENDS}")
kova_join_field(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${kova_recommends}" "${CPACK_KOVA_PYTHON_RECOMMENDS}")
