# A test program of the desktop build run by another build's tests, one test per case: above all
# the scenario tests against that build's runner (the web's under node, the Windows one under
# wine), where the same scripts must give the same dumps, shots and save files. The
# fault-injection ones (SaveCrash) trace the native runner's system calls and stay native.
#   tess_tests_of(LABEL label PROGRAM program ENVIRONMENT env... [PROPERTIES prop value...])
# adds one test "label.Suite.Name" per case, with that label and environment.
function(tess_tests_of)
  cmake_parse_arguments(arg "" "LABEL;PROGRAM" "ENVIRONMENT;PROPERTIES" ${ARGN})
  if(NOT EXISTS "${arg_PROGRAM}")
    # Not skipped: without the desktop build the scenarios cannot run, and that is a failure.
    add_test(NAME ${arg_LABEL}.scenarios
      COMMAND sh -c "echo '${arg_PROGRAM} is missing: build the desktop tests first' >&2; exit 1")
    set_tests_properties(${arg_LABEL}.scenarios PROPERTIES LABELS ${arg_LABEL})
    return()
  endif()
  execute_process(COMMAND "${arg_PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${arg_PROGRAM} --gtest_list_tests failed")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
      set(name "${suite}.${CMAKE_MATCH_1}")
      if(suite MATCHES "^SaveCrash")
        continue()
      endif()
      add_test(NAME "${arg_LABEL}.${name}" COMMAND "${arg_PROGRAM}" "--gtest_filter=${name}")
      set_tests_properties("${arg_LABEL}.${name}" PROPERTIES LABELS ${arg_LABEL} ENVIRONMENT "${arg_ENVIRONMENT}"
                           TIMEOUT 600 ${arg_PROPERTIES})
    endif()
  endforeach()
endfunction()
