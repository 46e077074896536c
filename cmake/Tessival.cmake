# Shared settings for our own targets: warnings are errors in our code only
# (Qt, expat, GoogleTest and Benchmark headers come in as system includes).
function(tessival_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# tessival_library(NAME folder-name LIBS ...): one static library from the
# sources of the folder (tests/ excluded).
function(tessival_library name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    tessival_warnings(${name})
endfunction()

# tessival_tests(NAME [GUI] LIBS ...): the one GoogleTest binary of a folder.
# GUI tests run with a QApplication, made by the shared GuiTestMain.cpp.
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
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    tessival_warnings(${name})
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()
