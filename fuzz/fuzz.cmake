# fuzz.cmake - one libFuzzer executable per fuzz/*_fuzz.cpp, named after it
# (fuzz_base64, fuzz_table, ...). Configured by fuzz/run.sh with clang and
# -DTRYLINE_FUZZ=ON; the game's libraries are instrumented by the flags the
# top-level file adds for that option.
file(GLOB FUZZ_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
set(TRYLINE_FUZZ_TARGETS)
foreach(src ${FUZZ_SRC})
  get_filename_component(name ${src} NAME_WE)
  string(REPLACE "_fuzz" "" name ${name})
  add_executable(fuzz_${name} ${src})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  # The script reader is compiled alone: linking the app would build the
  # whole game again with clang for one parser.
  if(name STREQUAL "input_script")
    target_sources(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/app/input_script.cpp)
    target_link_libraries(fuzz_${name} PRIVATE tryline_runtime)
  else()
    target_link_libraries(fuzz_${name} PRIVATE tryline_game)
  endif()
  list(APPEND TRYLINE_FUZZ_TARGETS fuzz_${name})
endforeach()
add_custom_target(fuzzers DEPENDS ${TRYLINE_FUZZ_TARGETS})
