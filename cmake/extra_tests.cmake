# extra_tests.cmake - the long run.
#
# The soak plays fifty computer-against-computer matches with different
# seeds and checks the match invariants every frame. They take about 15 s,
# so the set-up script's test command runs them with everything else; the
# discovered flows_tests cases play only a few. By themselves:
#   ctest -L soak            or            cmake --build <dir> --target soak
# and `ctest -LE soak` leaves them out. The label also plays a hundred
# matches of each of three identical pairings and wants either side to win
# 35-65% of the decided ones in every pairing.
if(TARGET flows_tests)
  add_test(NAME soak_full_matches COMMAND flows_tests --gtest_filter=Soak.ComputerMatches*)
  set_tests_properties(soak_full_matches PROPERTIES
    LABELS soak
    ENVIRONMENT "TRYLINE_SOAK_MATCHES=50"
    TIMEOUT 3600)
  # One test a pairing, so that they run side by side; the long ones start
  # first (COST), so they do not end the run alone on a small machine.
  foreach(pairing WAL NZL CAN)
    add_test(NAME soak_fair_sides_${pairing} COMMAND flows_tests --gtest_filter=Soak.IdenticalComputerTeams*)
    set_tests_properties(soak_fair_sides_${pairing} PROPERTIES
      LABELS soak
      ENVIRONMENT "TRYLINE_FAIRNESS_SEEDS=100;TRYLINE_FAIRNESS_PAIRING=${pairing}"
      COST 1000
      TIMEOUT 3600)
  endforeach()
  set_tests_properties(soak_full_matches PROPERTIES COST 500)
  add_custom_target(soak
    COMMAND ${CMAKE_CTEST_COMMAND} -L soak --output-on-failure
    DEPENDS flows_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Fifty computer-against-computer matches with the invariants checked every frame")
endif()
