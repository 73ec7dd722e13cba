# Runs the layer check on a tree with faults: it must fail and name each one.
execute_process(COMMAND python3 ${CHECK} ${ROOT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with an upward include")
endif()
foreach(expected
    "src/progress/Score.cpp:1: board layer includes screens/Hud.h of the ui layer above it"
    "src/elsewhere/Stray.h: in no layer")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in:\n${err}")
  endif()
endforeach()
