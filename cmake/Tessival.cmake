# Shared settings for our own targets: warnings are errors in our code only
# (Qt, expat, GoogleTest and Benchmark headers come in as system includes).
function(tessival_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# tessival_uninstrumented(target): code of ours that nothing runs in a tree
# built with the sanitizers or for fuzzing goes without their
# instrumentation (the tree's own compile options), keeping our warnings.
function(tessival_uninstrumented target)
    set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS)
    tessival_warnings(${target})
endfunction()

# Our targets compile their files in batches (a unity build): parsing the Qt
# and GoogleTest headers once per batch instead of once per file halves the
# build. Names in anonymous namespaces must therefore differ between the
# files of one target. Small batches keep a rebuild after an edit short;
# CI, which builds everything once, takes larger ones (TESSIVAL_UNITY_BATCH).
function(tessival_unity target)
    if(TESSIVAL_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSIVAL_UNITY_BATCH})
    endif()
endfunction()

# tessival_library(NAME LIBS ... [SUBDIRS ...]): one static library
# from the sources of the folder and of the named sub-folders (tests/ excluded).
function(tessival_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;SUBDIRS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(dir IN LISTS ARG_SUBDIRS)
        file(GLOB dir_sources CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND sources ${dir_sources})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    tessival_warnings(${name})
    tessival_unity(${name})
endfunction()

# tessival_tests(NAME [GUI] LIBS ...): the one GoogleTest binary of a folder.
# GUI tests run with a QApplication, made by the shared GuiTestMain.cpp, the
# others from TestMain.cpp; both give the run a home of its own.
function(tessival_tests name)
    if(NOT TESSIVAL_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(ARG_GUI)
        add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/cmake/GuiTestMain.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets GTest::gtest)
    else()
        add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Core GTest::gtest)
    endif()
    tessival_warnings(${name})
    tessival_unity(${name})
    # What a test program tests is the libraries, built with the build
    # type's optimisation; its own code is mostly GoogleTest's macros, which
    # the full optimiser takes three times as long over for no gain.
    target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
    # Nothing fuzzes a test program: in a fuzzing tree its code goes
    # without the fuzzer's coverage, and keeps the sanitizers.
    if(TESSIVAL_FUZZ)
        get_target_property(options ${name} COMPILE_OPTIONS)
        list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
        set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS ${options})
    endif()
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources files)
    tessival_test_shards(${name} ${files})
endfunction()

# tessival_test_shards(NAME FILES): ctest runs a test binary as a few
# processes, each a share of its tests (GoogleTest's sharding), one share
# per four test files: starting a process with a QApplication, and under
# the sanitizers their run-time, costs more than most tests, so one process
# per test would double the suite's time, while shares still spread a
# binary over the processors. `ctest -R app_tests` runs one binary's shares;
# a single test runs as `app/app_tests --gtest_filter=Suite.Name`.
function(tessival_test_shards name files)
    math(EXPR shards "(${files} + 3) / 4")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(test ${name}_${number}_of_${shards})
        add_test(NAME ${test} COMMAND ${name})
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
