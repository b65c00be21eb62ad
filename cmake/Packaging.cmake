# What `cmake --install` puts beside the program, the library and the Python
# package, and the Debian package that `cpack -G DEB` makes of it all.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
install(FILES examples/northfarm.csv DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT program)
install(PROGRAMS examples/network_dask.py examples/gridded_dask.py DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT program)

# The package's copyright file and its changelog, where Debian keeps them
# (a native package: changelog.gz), the changelog compressed as the manual
# page is.
set(CPACK_PACKAGE_CONTACT "The kova project <maintainers@kova.example>" CACHE STRING "The package's maintainer")
install(FILES debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
set(KOVA_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
configure_file(debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
find_program(KOVA_GZIP gzip)
if(KOVA_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
    COMMAND ${KOVA_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
    COMMENT "Compressing the package's changelog")
  add_custom_target(kova_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
else()
  install(FILES ${PROJECT_BINARY_DIR}/debian/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
endif()

set(CPACK_PACKAGE_NAME kova)
set(CPACK_PACKAGE_VENDOR "kova")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hourly reference evapotranspiration of weather stations")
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
# Depends: the libraries the program and the Python module link to, the C and
# C++ runtimes; Recommends: those of the PNG module, librsvg and cairo, which
# only PNG charts need. dpkg-shlibdeps (of dpkg-dev) finds them with their
# versions when cpack runs (cmake/DebianDepends.cmake); without it they go by
# name. The Python package's interpreter and numpy stand beside them.
find_program(KOVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_KOVA_SHLIBDEPS "${KOVA_DPKG_SHLIBDEPS}")
set(kova_depends_binaries "$<TARGET_FILE:kova>")
set(CPACK_KOVA_RUNTIME_DEPENDS "libc6, libgcc-s1, libstdc++6")
set(kova_recommends_binaries)
set(CPACK_KOVA_PNG_RECOMMENDS)
if(TARGET kova_png)
  set(kova_recommends_binaries "$<TARGET_FILE:kova_png>")
  set(CPACK_KOVA_PNG_RECOMMENDS "librsvg2-2, libcairo2, libglib2.0-0")
endif()
set(CPACK_KOVA_PYTHON_DEPENDS)
set(CPACK_KOVA_PYTHON_RECOMMENDS)
if(TARGET kova_python)
  string(REPLACE "." ";" kova_python_parts ${KOVA_PYTHON_VERSION})
  list(GET kova_python_parts 0 kova_python_major)
  list(GET kova_python_parts 1 kova_python_minor)
  math(EXPR kova_python_next "${kova_python_minor} + 1")
  list(APPEND kova_depends_binaries "$<TARGET_FILE:kova_python>")
  set(CPACK_KOVA_PYTHON_DEPENDS
    "python3 (>= ${KOVA_PYTHON_VERSION}), python3 (<< ${kova_python_major}.${kova_python_next}), python3-numpy")
  set(CPACK_KOVA_PYTHON_RECOMMENDS "python3-pandas")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-distributed")
endif()
# The binaries' paths as the build gives them, for cpack to read.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/PackageBinaries.cmake CONTENT
  "set(kova_depends_binaries \"${kova_depends_binaries}\")
set(kova_recommends_binaries \"${kova_recommends_binaries}\")
")
set(CPACK_KOVA_BINARIES_FILE ${PROJECT_BINARY_DIR}/PackageBinaries.cmake)
set(CPACK_KOVA_SCRATCH ${PROJECT_BINARY_DIR}/CMakeFiles/kova-shlibdeps)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/DebianDepends.cmake)
include(CPack)
