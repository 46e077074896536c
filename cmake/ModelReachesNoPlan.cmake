# Fails when a source of the model (its tests aside) reaches for the
# Microsoft Project link: a linked chart's edits go to the plan through the
# link's coordinator (msproject/link/), which then edits the model, so the
# model's own edits never reach a plan. A file listed below may still hold
# such calls (none is); a file on the list that holds none must leave it,
# so the list only shrinks.
# Usage: cmake -DMODEL_DIR=<model folder> -P ModelReachesNoPlan.cmake
set(still_reaching "")
file(GLOB_RECURSE sources RELATIVE "${MODEL_DIR}" "${MODEL_DIR}/*.h" "${MODEL_DIR}/*.cpp")
set(found "")
set(cleared "")
foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)tests/")
        continue()
    endif()
    file(STRINGS "${MODEL_DIR}/${source}" lines REGEX "MSProjectLink\\(\\)|#include \"msproject/")
    list(FIND still_reaching "${source}" listed)
    if(listed GREATER -1)
        if(NOT lines)
            string(APPEND cleared "\n  ${source}")
        endif()
        continue()
    endif()
    foreach(line IN LISTS lines)
        string(APPEND found "\n  ${source}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "The model may not reach the Microsoft Project link; the link's coordinator does:${found}")
endif()
if(cleared)
    message(FATAL_ERROR "These model files reach no plan any more; take them off the list in ${CMAKE_CURRENT_LIST_FILE}:${cleared}")
endif()
