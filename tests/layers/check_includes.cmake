cmake_minimum_required(VERSION 3.25)
# Compiles one-line files that each include a single header, with the include
# folders of one layer's library, into a scratch folder:
#   cmake -DCOMPILER=c++ -DINCLUDES="a|b" -DSCRATCH=dir
#         -DSEEN="image/image.h|..." -DUNSEEN="app/demo_app.h|..." -P check_includes.cmake
# Every header in SEEN must compile; every one in UNSEEN must fail, and fail
# because the header is not found.
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" seen "${SEEN}")
string(REPLACE "|" ";" unseen "${UNSEEN}")
set(flags -std=c++17 -fsyntax-only)
foreach(folder ${includes})
  list(APPEND flags -I${folder})
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

set(failures "")
set(n 0)
foreach(header ${seen} ${unseen})
  math(EXPR n "${n} + 1")
  set(source ${SCRATCH}/include_${n}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  if(header IN_LIST seen AND NOT status EQUAL 0)
    string(APPEND failures "\"${header}\" should compile and does not:\n${errors}\n")
  elseif(header IN_LIST unseen)
    string(FIND "${errors}" "${header}: No such file or directory" missing)
    if(status EQUAL 0)
      string(APPEND failures "\"${header}\" should not compile here and does\n")
    elseif(missing EQUAL -1)
      string(APPEND failures "\"${header}\" fails for another reason than not being found:\n${errors}\n")
    else()
      message(STATUS "refused as it should be: \"${header}\"")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
