# Installs the build tree into a scratch prefix, checks what lands there, and
# builds and runs a small consumer project against it with find_package(kova).
#   cmake -DBUILD_DIR= -DSCRATCH= -DCONSUMER= -DEXAMPLE= -DVERSION= -DLIBDIR=
#         -DMANDIR= -DCXX= -DCXX_FLAGS= -DLINK_FLAGS= -DGENERATOR=
#         [-DPNG_MODULE=] [-DPYTHON= -DPYTHON_DIR=] -P InstallAndConsume.cmake
include(${CMAKE_CURRENT_LIST_DIR}/PngCharts.cmake)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_output expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "expected:\n${expected}\ngot:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(file bin/kova ${LIBDIR}/libkova.a include/kova/kova.h include/kova/Compute.h include/kova/Version.h
             ${LIBDIR}/cmake/kova/kovaConfig.cmake ${LIBDIR}/cmake/kova/kovaConfigVersion.cmake
             ${LIBDIR}/cmake/kova/kovaTargets.cmake ${MANDIR}/man1/kova.1.gz)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

run(${prefix}/bin/kova --version)
expect_output("kova ${VERSION}\n")

if(PNG_MODULE)
  # The installed program finds the installed module, under its prefix.
  if(NOT EXISTS ${prefix}/${PNG_MODULE})
    message(FATAL_ERROR "not installed: ${PNG_MODULE}")
  endif()
  expect_png_charts(${prefix}/bin/kova ${prefix}/${PNG_MODULE} ${SCRATCH}/charts ${EXAMPLE})
endif()

if(PYTHON)
  # The installed package, not the build tree's, from a directory of its own.
  file(MAKE_DIRECTORY ${SCRATCH}/elsewhere)
  run(${CMAKE_COMMAND} -E env PYTHONPATH=${prefix}/${PYTHON_DIR}
      ${PYTHON} -c "import kova\nr = kova.compute('${EXAMPLE}')\nprint(kova.__version__, kova.__file__.startswith('${prefix}'), len(r['hourly']), len(r['daily']))"
      WORKING_DIRECTORY ${SCRATCH}/elsewhere)
  expect_output("${VERSION} True 168 7\n")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${SCRATCH}/consumer -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${SCRATCH}/consumer)
run(${SCRATCH}/consumer/consumer ${EXAMPLE})
expect_output("kova ${VERSION}\nNorth Farm: 168 hours, 7 days, 44.46 mm\nno such file or directory: no-such-station.csv\n")
