# header_check: every header of ours compiles on its own. The batched build
# can hide a header that leans on what an earlier file of its batch
# included; here each header gets a file of its own that includes it (twice,
# for the include guard), compiled with the warnings and include paths of
# the libraries. Not part of the default build: scripts/test.sh builds the
# target in its clang tree, whose parser is the faster of the two compilers
# on these files and the stricter on a type a header only declares.
set(header_check_dir ${CMAKE_BINARY_DIR}/header_check)
set(header_check_folders platform model document styles lumtree lumtreectrl imaging grid charts dialogs chartobjects app msproject samples bench)
set(header_check_globs)
foreach(folder IN LISTS header_check_folders)
    list(APPEND header_check_globs ${PROJECT_SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE header_check_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${header_check_globs})
if(NOT TESSIVAL_BUILD_TESTS)
    list(FILTER header_check_headers EXCLUDE REGEX "/tests/")
endif()
if(NOT TESSIVAL_BUILD_BENCH)
    list(FILTER header_check_headers EXCLUDE REGEX "^bench/")
endif()

set(header_check_sources)
foreach(header IN LISTS header_check_headers)
    string(REGEX REPLACE "[/.]" "_" name ${header})
    set(source ${header_check_dir}/${name}.cpp)
    set(text "#include \"${header}\"\n#include \"${header}\"\n")
    if(EXISTS ${source})
        file(READ ${source} old)
    else()
        set(old "")
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${source} ${text})
    endif()
    list(APPEND header_check_sources ${source})
endforeach()

add_library(header_check OBJECT EXCLUDE_FROM_ALL ${header_check_sources})
target_link_libraries(header_check PRIVATE app msprojectserver)
if(TESSIVAL_BUILD_TESTS)
    target_link_libraries(header_check PRIVATE GTest::gtest)
endif()
if(TESSIVAL_BUILD_BENCH)
    target_link_libraries(header_check PRIVATE benchmark::benchmark)
endif()
# Nothing links or runs the objects: no sanitizer or fuzzer instrumentation
# (the tree's own options are dropped), no optimiser, no debug information.
# (Objects rather than a syntax-only run, so that a second build redoes only
# what changed.)
set_property(TARGET header_check PROPERTY COMPILE_OPTIONS)
tessival_warnings(header_check)
target_compile_options(header_check PRIVATE -O0 -g0)
