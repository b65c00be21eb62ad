# Makes the Debian package with cpack, reads its control fields and contents,
# and unpacks it into a scratch root where its program, manual page and
# Python package must work as they will once installed.
#   cmake -DBUILD_DIR= -DSCRATCH= -DCPACK= -DDPKG_DEB= -DEXAMPLE= -DVERSION=
#         -DLIBDIR= -DMANDIR= [-DMAN=] [-DLINTIAN=] [-DPNG_MODULE=] [-DPYTHON= -DPYTHON_DIR=]
#         -P DebianPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/PngCharts.cmake)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH})
file(GLOB packages ${SCRATCH}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${packages}")
endif()

run(${DPKG_DEB} --field ${packages} Package Version Maintainer Depends Recommends)
if(NOT out MATCHES "Package: kova\n" OR NOT out MATCHES "Version: ${VERSION}\n"
   OR NOT out MATCHES "Maintainer: The kova project <[^>@]+@[^>]+>\n")
  message(FATAL_ERROR "control fields:\n${out}")
endif()
set(needed libc6 libstdc\\+\\+6)
if(PYTHON)
  list(APPEND needed python3-numpy "python3 \\(>= [0-9.]+\\)")
endif()
foreach(dependency ${needed})
  if(NOT out MATCHES "Depends:.*${dependency}")
    message(FATAL_ERROR "no dependency ${dependency}:\n${out}")
  endif()
endforeach()
# PNG charts' libraries are recommended, never required.
if(out MATCHES "Depends:[^\n]*(rsvg|cairo|pango|glib|libx11|libxcb)")
  message(FATAL_ERROR "the package depends on ${CMAKE_MATCH_1}:\n${out}")
endif()
if(PNG_MODULE AND NOT out MATCHES "Recommends:[^\n]*librsvg2-2")
  message(FATAL_ERROR "librsvg2-2 is not recommended:\n${out}")
endif()

run(${DPKG_DEB} --contents ${packages})
set(files ./usr/bin/kova ./usr/${MANDIR}/man1/kova.1.gz ./usr/${LIBDIR}/libkova.a ./usr/include/kova/kova.h
          ./usr/${LIBDIR}/cmake/kova/kovaConfig.cmake ./usr/share/doc/kova/copyright
          ./usr/share/doc/kova/changelog.gz)
if(PYTHON)
  list(APPEND files ./usr/${PYTHON_DIR}/kova/__init__.py)
endif()
if(PNG_MODULE)
  list(APPEND files ./usr/${PNG_MODULE})
endif()
foreach(file ${files})
  string(REPLACE "+" "\\+" pattern ${file})
  if(NOT out MATCHES " ${pattern}\n")
    message(FATAL_ERROR "not in the package: ${file}\n${out}")
  endif()
endforeach()

# Debian's own checker finds no error in the package.
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${packages} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(out MATCHES "(^|\n)E: [^\n]*")
    message(FATAL_ERROR "lintian finds errors:\n${out}")
  endif()
  message(STATUS "lintian:\n${out}")
endif()

set(root ${SCRATCH}/root)
run(${DPKG_DEB} --extract ${packages} ${root})
run(${root}/usr/bin/kova --version)
if(NOT out STREQUAL "kova ${VERSION}\n")
  message(FATAL_ERROR "kova --version: ${out}")
endif()
if(PNG_MODULE)
  expect_png_charts(${root}/usr/bin/kova ${root}/usr/${PNG_MODULE} ${SCRATCH}/charts ${EXAMPLE})
endif()
if(MAN)
  run(${CMAKE_COMMAND} -E env MANPAGER=cat MANWIDTH=80 ${MAN} -l ${root}/usr/${MANDIR}/man1/kova.1.gz)
  if(NOT out MATCHES "kova - hourly reference evapotranspiration" OR NOT out MATCHES "kova ${VERSION}")
    message(FATAL_ERROR "man kova:\n${out}")
  endif()
endif()
if(PYTHON)
  run(${CMAKE_COMMAND} -E env PYTHONPATH=${root}/usr/${PYTHON_DIR}
      ${PYTHON} -c "import kova\nprint(kova.__version__, len(kova.compute('${EXAMPLE}')['hourly']))")
  if(NOT out STREQUAL "${VERSION} 168\n")
    message(FATAL_ERROR "the packaged module: ${out}")
  endif()
endif()
file(SIZE ${packages} size)
message(STATUS "${packages}: ${size} bytes")
