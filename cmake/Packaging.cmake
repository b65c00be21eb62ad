# What `cmake --install` puts beside the program, the library and the Python
# package, and the Debian package that `cpack -G DEB` makes of it all.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
install(FILES examples/northfarm.csv DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT program)
install(PROGRAMS examples/network_dask.py examples/gridded_dask.py DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT program)

set(CPACK_PACKAGE_NAME kova)
set(CPACK_PACKAGE_VENDOR "kova")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hourly reference evapotranspiration of weather stations")
set(CPACK_PACKAGE_CONTACT "kova maintainers <maintainers@kova.example>" CACHE STRING "The package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION
  "kova computes the hourly reference evapotranspiration (ETo) of a short-grass
surface from weather stations' hourly files, with each hour's energy balance
and daily totals, by the FAO-56 Penman-Monteith equation. It runs one station
interactively at a terminal, or whole networks with `kova run`.

The package holds the kova program and its manual page, the library libkova
with its headers and CMake package (find_package(kova)), and the Python
package kova (numpy structured arrays, pandas frames, Dask networks).")
# The libraries the program and the module link to, as dpkg-shlibdeps (of
# dpkg-dev, with file) finds them, or else by name; the Python package's
# interpreter and numpy beside them.
find_program(KOVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(KOVA_FILE file)
set(kova_library_depends)
if(KOVA_DPKG_SHLIBDEPS AND KOVA_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(kova_library_depends "libc6, libgcc-s1, libstdc++6")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${kova_library_depends}")
if(TARGET kova_python)
  string(REPLACE "." ";" kova_python_parts ${KOVA_PYTHON_VERSION})
  list(GET kova_python_parts 0 kova_python_major)
  list(GET kova_python_parts 1 kova_python_minor)
  math(EXPR kova_python_next "${kova_python_minor} + 1")
  string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${kova_library_depends}
    "python3 (>= ${KOVA_PYTHON_VERSION}), python3 (<< ${kova_python_major}.${kova_python_next}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-pandas")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-distributed")
endif()
include(CPack)
