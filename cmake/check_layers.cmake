# check_layers.cmake - every folder of src/ includes only the layers below it.
#
#   cmake -DSRC_DIR=src "-DRULES=runtime=runtime|game=game,runtime|..." -P check_layers.cmake
#
# RULES gives, for each library folder, the folders its code may include
# (CMakeLists.txt derives them from the libraries' dependencies). The
# platform (src/platform/sdl) and the executables (src/mains, src/main.cpp)
# sit on top and may include everything; they alone may include SDL.
# Fails with one line per forbidden include.

cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" rules "${RULES}")
set(problems)

function(check_file file folder allowed may_include_sdl)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  file(RELATIVE_PATH rel ${SRC_DIR} ${file})
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*[\"<](SDL[^\">]*)[\">]")
      if(NOT may_include_sdl)
        list(APPEND problems "src/${rel}: ${CMAKE_MATCH_1} (only the platform and the executables include SDL)")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/[^\"]*\"")
      set(target ${CMAKE_MATCH_1})
      if(NOT target IN_LIST allowed)
        string(REPLACE ";" ", " shown "${allowed}")
        list(APPEND problems "src/${rel}: includes ${target}/, but ${folder} sees only ${shown}")
      endif()
    endif()
  endforeach()
  set(problems ${problems} PARENT_SCOPE)
endfunction()

foreach(rule ${rules})
  string(REPLACE "=" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB_RECURSE files ${SRC_DIR}/${folder}/*.h ${SRC_DIR}/${folder}/*.cpp)
  foreach(f ${files})
    check_file(${f} ${folder} "${allowed}" FALSE)
  endforeach()
endforeach()

# The platform sees every library folder but no executable.
set(all_libs)
foreach(rule ${rules})
  string(REPLACE "=" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(APPEND all_libs ${folder})
endforeach()
file(GLOB_RECURSE files ${SRC_DIR}/platform/*.h ${SRC_DIR}/platform/*.cpp)
foreach(f ${files})
  check_file(${f} platform "${all_libs};platform" TRUE)
endforeach()

if(problems)
  list(LENGTH problems n)
  string(REPLACE ";" "\n  " shown "${problems}")
  message(FATAL_ERROR "${n} include(s) cross the layers:\n  ${shown}")
endif()
message(STATUS "every folder includes only the layers below it")
