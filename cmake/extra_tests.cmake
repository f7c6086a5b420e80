# extra_tests.cmake - the long runs, kept out of the everyday test run.
#
# The soak plays whole computer-against-computer matches with different
# seeds and checks the match invariants every frame. The normal run (the
# tools_tests program, discovered by ctest) plays only a couple; the full
# fifty run under the label "soak":
#   ctest -L soak            or            cmake --build <dir> --target soak
if(TARGET tools_tests)
  add_test(NAME soak_full_matches COMMAND tools_tests --gtest_filter=Soak.*)
  set_tests_properties(soak_full_matches PROPERTIES
    LABELS soak
    ENVIRONMENT "TRYLINE_SOAK_MATCHES=50"
    TIMEOUT 3600)
  add_custom_target(soak
    COMMAND ${CMAKE_CTEST_COMMAND} -L soak --output-on-failure
    DEPENDS tools_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Fifty computer-against-computer matches with the invariants checked every frame")
endif()
