# Fails when a file of one room includes a header of a room that is not below
# it. Run as: cmake -DSOURCE_DIR=<the source tree> -P RoomIncludes.cmake
#
# The rooms from the bottom up; a room may include its own headers and those
# of the rooms of lower rank, never one of the same rank or higher. The
# library's public headers (kova/...) belong to lib.
set(rank_common 0)
set(rank_input 1)
set(rank_model 1)
set(rank_report 2)
set(rank_station 3)
set(rank_tidy 4)
set(rank_charts 4)
set(rank_htmlreport 4)
set(rank_check 4)
set(rank_app 4)
set(rank_batch 5)
set(rank_lib 6)
set(rank_kova 6)
set(rank_cli 6)
set(rank_python 7)

set(faults "")
foreach(room common input model report station tidy charts htmlreport check app batch lib cli python)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*$" "\\1" other "${line}")
      if(other STREQUAL room OR (room STREQUAL "lib" AND other STREQUAL "kova"))
        continue()
      endif()
      if(NOT DEFINED rank_${other} OR NOT rank_${other} LESS rank_${room})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND faults "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A room includes a room that is not below it:\n${faults}")
endif()
