# expect_png_charts(PROGRAM MODULE DIRECTORY EXAMPLE): PROGRAM, run with
# `run --plot --plot-format png` over a copy of the station file EXAMPLE in
# DIRECTORY, loads the PNG module MODULE (as the dynamic loader's LD_DEBUG
# tells) and draws its charts as PNG files.
function(expect_png_charts program module directory example)
  file(MAKE_DIRECTORY ${directory})
  file(COPY ${example} DESTINATION ${directory})
  get_filename_component(station ${example} NAME_WE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
      ${program} run --plot --plot-format png --quiet ${station}.csv
    WORKING_DIRECTORY ${directory} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(status)
    message(FATAL_ERROR "${program} draws no PNG chart (${status}): ${err}")
  endif()
  file(REAL_PATH ${module} module)
  string(FIND "${err}" "file=${module} " loaded)
  if(loaded EQUAL -1)
    message(FATAL_ERROR "${program} did not load ${module}:\n${err}")
  endif()
  foreach(chart daily hourly)
    file(READ ${directory}/${station}-${chart}.png signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${station}-${chart}.png of ${program} is no PNG: ${signature}")
    endif()
  endforeach()
endfunction()
