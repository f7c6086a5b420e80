# data.cmake - the data tables and the INI library.
#
# data/src/*.tsv are the readable sources of the four tables. The encoder
# (tools/encode_table.cpp, no SDL) turns each into its BLX*.dat in
# ${CMAKE_BINARY_DIR}/data, with the default Save.ini beside them; the game
# libraries depend on that step, so every build runs with fresh tables.
# The same .dat files are committed in data/; `--target tryline_data_commit`
# rewrites them from the sources (a test checks they match).

# Save.ini / Tournament.ini are read with inih (Debian: libinih-dev).
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(INIH QUIET IMPORTED_TARGET inih)
endif()
if(INIH_FOUND)
  target_link_libraries(tryline_game PUBLIC PkgConfig::INIH)
else()
  target_link_libraries(tryline_game PUBLIC inih)
endif()

add_executable(tryline_encode_table
  ${CMAKE_SOURCE_DIR}/tools/encode_table.cpp
  ${CMAKE_SOURCE_DIR}/src/game/table_source.cpp
  ${CMAKE_SOURCE_DIR}/src/game/base64.cpp)
target_include_directories(tryline_encode_table PRIVATE ${CMAKE_SOURCE_DIR}/src)

set(TRYLINE_TABLES "teams:BLXt" "players:BLXp" "menu_text:BLXm" "markings:BLXf")
set(TRYLINE_DATA_OUT ${CMAKE_BINARY_DIR}/data)
set(data_outputs)
set(commit_outputs)
foreach(table ${TRYLINE_TABLES})
  string(REPLACE ":" ";" parts ${table})
  list(GET parts 0 src_name)
  list(GET parts 1 dat_name)
  set(src ${CMAKE_SOURCE_DIR}/data/src/${src_name}.tsv)
  add_custom_command(
    OUTPUT ${TRYLINE_DATA_OUT}/${dat_name}.dat
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TRYLINE_DATA_OUT}
    COMMAND tryline_encode_table ${src} ${TRYLINE_DATA_OUT}/${dat_name}.dat
    DEPENDS tryline_encode_table ${src}
    COMMENT "Encoding ${src_name}.tsv into ${dat_name}.dat"
    VERBATIM)
  list(APPEND data_outputs ${TRYLINE_DATA_OUT}/${dat_name}.dat)
  list(APPEND commit_outputs
    COMMAND tryline_encode_table ${src} ${CMAKE_SOURCE_DIR}/data/${dat_name}.dat)
endforeach()

add_custom_command(
  OUTPUT ${TRYLINE_DATA_OUT}/Save.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TRYLINE_DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/Save.ini ${TRYLINE_DATA_OUT}/Save.ini
  DEPENDS ${CMAKE_SOURCE_DIR}/data/Save.ini
  VERBATIM)
list(APPEND data_outputs ${TRYLINE_DATA_OUT}/Save.ini)
# The addresses the options and the rating request open.
add_custom_command(
  OUTPUT ${TRYLINE_DATA_OUT}/links.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TRYLINE_DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/links.ini ${TRYLINE_DATA_OUT}/links.ini
  DEPENDS ${CMAKE_SOURCE_DIR}/data/links.ini)
list(APPEND data_outputs ${TRYLINE_DATA_OUT}/links.ini)

add_custom_target(tryline_data ALL DEPENDS ${data_outputs})
add_dependencies(tryline_game tryline_data)

# Rewrites the committed data/*.dat from the sources (run after editing a .tsv).
add_custom_target(tryline_data_commit ${commit_outputs}
  DEPENDS tryline_encode_table
  COMMENT "Rewriting data/*.dat from data/src/*.tsv"
  VERBATIM)
