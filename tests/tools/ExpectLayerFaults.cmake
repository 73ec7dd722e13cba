# Runs the layer check on a tree with faults: it must fail, name each one and
# nothing else (the tree's sound includes pass).
execute_process(COMMAND python3 ${CHECK} ${ROOT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with faults")
endif()
set(expected
  "layers.txt:7: layer board continued after a layer above it"
  "layers.txt:7: src/board listed twice"
  "src/board/Score.cpp:1: board layer includes ui/screens/Hud.h of the ui layer above it"
  "src/base/engine/Object.cpp:1: base:engine layer includes base/util/Helper.h of the base:util layer above it"
  "folders of the ui layer include one another in a circle: src/ui/screens -> src/ui/social -> src/ui/screens"
  "src/elsewhere/Stray.h: in no listed folder"
  "src/app/Main.cpp:3: includes board/Gone.h, which does not exist"
  "src/app/Main.cpp:2: src/ includes tools/kit/Tool.h, which is outside src/"
  "src/rules/Board.h:3: src/rules includes SDL.h, but it reads the standard library and itself alone"
  "src/rules/Board.h:5: src/rules includes base/engine/Object.h, but it reads the standard library and itself alone")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${line}\" in:\n${err}")
  endif()
endforeach()
string(REGEX MATCHALL "\n" reported "${err}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "${count} faults reported, ${wanted} expected:\n${err}")
endif()
