# Run whenever a test program is linked: gives each of its tests the ctest label of the folder
# its source sits in (engine, game/<folder>, game/rewards/<feature>, app, tools), so
# `ctest -L game/story` runs one folder (and `ctest -L game/rewards` all six rewards). The
# program itself says where each test is written.
#
#   cmake -DPROGRAM=... -DTESTS_ROOT=.../tests -DOUTPUT=labels.cmake -P TestLabels.cmake
execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_output=xml:${OUTPUT}.xml
                OUTPUT_QUIET RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its tests")
endif()
file(STRINGS ${OUTPUT}.xml lines)
file(REMOVE ${OUTPUT}.xml)

set(labels)
foreach(line IN LISTS lines)
  if(line MATCHES "<testsuite name=\"([^\"]+)\"")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "<testcase name=\"([^\"]+)\".* file=\"([^\"]+)\"")
    set(test ${CMAKE_MATCH_1})
    file(RELATIVE_PATH where ${TESTS_ROOT} ${CMAKE_MATCH_2})
    # The game's folders as docs/architecture.md rows them: game/rewards/<feature> is one.
    if(where MATCHES "^game/(rewards/[^/]+|[^/]+)/")
      set(label game/${CMAKE_MATCH_1})
    else()
      string(REGEX REPLACE "/.*" "" label ${where})
    endif()
    # As gtest_discover_tests names them (NO_PRETTY_VALUES).
    string(REGEX REPLACE "(^|\\.)DISABLED_" "\\1" name "${suite}.${test}")
    string(MAKE_C_IDENTIFIER ${label} key)
    if(NOT DEFINED tests_${key})
      list(APPEND labels ${label})
    endif()
    string(APPEND tests_${key} " [==[${name}]==]")
  endif()
endforeach()

set(script "")
foreach(label IN LISTS labels)
  string(MAKE_C_IDENTIFIER ${label} key)
  string(APPEND script "set_tests_properties(${tests_${key}} PROPERTIES LABELS ${label})\n")
endforeach()
file(WRITE ${OUTPUT} "${script}")
