# Runs a link and fails it when Asyncify's list (Suspending.txt) names a function
# or a pattern that nothing in the program matches. Binaryen only warns of that,
# and a call it leaves out cannot be suspended: the box then breaks at run time.
# Usage, as a linker launcher: cmake -P CheckedLink.cmake -- LINK COMMAND...
set(command "")
math(EXPR last "${CMAKE_ARGC} - 1")
set(seen_dashes FALSE)
foreach(i RANGE ${last})
  if(seen_dashes)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(seen_dashes TRUE)
  endif()
endforeach()

execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE errors)
# Passed on as they came, so every other warning is still seen.
if(errors)
  string(REGEX REPLACE "\n$" "" errors "${errors}")
  message(NOTICE "${errors}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the link failed (${status})")
endif()
string(REGEX MATCHALL "Asyncify [a-z]+list contained a non-[^\n]*" unmatched "${errors}")
if(unmatched)
  list(JOIN unmatched "\n  " unmatched)
  message(FATAL_ERROR "Suspending.txt names what the program does not have:\n  ${unmatched}")
endif()
