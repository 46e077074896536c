# Fails when a source of the model (its tests aside) reaches for the user
# interface services: the model returns what happened and its callers show
# it, so that it can run where no dialog may appear.
# Usage: cmake -DMODEL_DIR=<model folder> -P ModelShowsNothing.cmake
file(GLOB_RECURSE sources "${MODEL_DIR}/*.h" "${MODEL_DIR}/*.cpp")
set(found "")
foreach(source IN LISTS sources)
    if(source MATCHES "/tests/")
        continue()
    endif()
    file(STRINGS "${source}" lines REGEX "platform/UiServices\\.h|AfxMessageBox|UiServices\\(\\)|CWaitCursor")
    foreach(line IN LISTS lines)
        string(APPEND found "\n  ${source}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "The model may not show messages, the wait cursor or status texts:${found}")
endif()
