# header_check: every header of ours compiles on its own. The batched build
# can hide a header that leans on what an earlier file of its batch
# included; here each header gets a file of its own that includes it (twice,
# for the include guard), compiled with the warnings and include paths of
# the libraries. Not part of the default build: scripts/test.sh builds the
# target in its clang tree, whose parser is the faster of the two compilers
# on these files and the stricter on a type a header only declares.
option(TESSIVAL_HEADER_CHECK_PCH
    "Let the header check's files that open with the same Qt header share it precompiled" OFF)
option(TESSIVAL_HEADER_CHECK_FOLLOW
    "Check a header that another header opens with in that header's file" OFF)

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

# header_check_opening(FILE OUT): the includes FILE opens with, in order,
# before its first other line (blank lines, comments and #pragma once
# aside).
function(header_check_opening file out)
    file(READ ${file} text LIMIT 8192)
    set(includes)
    while(TRUE)
        string(REGEX REPLACE "^[ \t\r\n]+" "" text "${text}")
        if(text MATCHES "^//[^\n]*")
            set(skip "${CMAKE_MATCH_0}")
        elseif(text MATCHES "^/\\*")
            string(FIND "${text}" "*/" end)
            if(end EQUAL -1)
                break()
            endif()
            math(EXPR end "${end} + 2")
            string(SUBSTRING "${text}" 0 ${end} skip)
        elseif(text MATCHES "^#[ \t]*pragma[ \t]+once[ \t]*(\r?\n|$)")
            set(skip "${CMAKE_MATCH_0}")
        elseif(text MATCHES "^#[ \t]*include[ \t]*([<\"][^<>\"\r\n]+[>\"])[ \t]*(//[^\n]*)?(\r?\n|$)")
            set(skip "${CMAKE_MATCH_0}")
            list(APPEND includes "${CMAKE_MATCH_1}")
        else()
            break()
        endif()
        string(LENGTH "${skip}" length)
        string(SUBSTRING "${text}" ${length} -1 text)
    endwhile()
    set(${out} "${includes}" PARENT_SCOPE)
endfunction()

# header_check_qt_prefix(HEADER OUT FILES): the system headers a file that
# includes HEADER begins with, up to its first Qt header, following the
# opening include of each header of ours it meets first; empty when other
# code comes before any Qt header. Precompiling exactly that prefix changes
# nothing in what the file sees: the header itself includes it first, so a
# missing include stays missing. FILES gets the files read.
function(header_check_qt_prefix header out files_out)
    set(prefix)
    set(files)
    set(file ${PROJECT_SOURCE_DIR}/${header})
    set(found FALSE)
    while(NOT found AND file)
        list(APPEND files ${file})
        header_check_opening(${file} includes)
        get_filename_component(dir ${file} DIRECTORY)
        set(next)
        foreach(include IN LISTS includes)
            if(include MATCHES "^<(.*)>$")
                list(APPEND prefix "${include}")
                if(CMAKE_MATCH_1 MATCHES "^Q")
                    set(found TRUE)
                    break()
                endif()
            else()
                # A header of ours opens next; its other code follows its own
                # opening includes, so the prefix goes on in it or ends there.
                string(REGEX REPLACE "^\"(.*)\"$" "\\1" name "${include}")
                if(EXISTS ${dir}/${name})
                    set(next ${dir}/${name})
                elseif(EXISTS ${PROJECT_SOURCE_DIR}/${name})
                    set(next ${PROJECT_SOURCE_DIR}/${name})
                endif()
                break()
            endif()
        endforeach()
        set(file ${next})
    endwhile()
    if(NOT found)
        set(prefix)
    endif()
    set(${out} "${prefix}" PARENT_SCOPE)
    set(${files_out} "${files}" PARENT_SCOPE)
endfunction()

set(header_check_read)

# A header that another header of the check opens with, before anything
# else, is compiled alone at the start of that header's file: it needs no
# file of its own. It is included once more at the end of the file, which
# tests its guard. Each such header is checked in the file of the first
# header, in order, at the head of its chain of openers that has a file.
if(TESSIVAL_HEADER_CHECK_FOLLOW)
    foreach(header IN LISTS header_check_headers)
        header_check_opening(${PROJECT_SOURCE_DIR}/${header} includes)
        list(APPEND header_check_read ${PROJECT_SOURCE_DIR}/${header})
        list(LENGTH includes count)
        if(count EQUAL 0)
            continue()
        endif()
        list(GET includes 0 first)
        if(NOT first MATCHES "^\"(.*)\"$")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        get_filename_component(dir ${header} DIRECTORY)
        set(opened "")
        if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/${name})
            file(RELATIVE_PATH opened ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${dir}/${name})
        elseif(EXISTS ${PROJECT_SOURCE_DIR}/${name})
            set(opened "${name}")
        endif()
        if(opened AND opened IN_LIST header_check_headers AND NOT DEFINED header_check_opener_${opened})
            set(header_check_opener_${opened} ${header})
        endif()
    endforeach()
    foreach(header IN LISTS header_check_headers)
        set(head ${header})
        set(chain)
        while(DEFINED header_check_opener_${head} AND NOT head IN_LIST chain)
            list(APPEND chain ${head})
            set(head ${header_check_opener_${head}})
        endwhile()
        if(chain AND NOT head IN_LIST chain)
            set(header_check_checked_by_${header} ${head})
            list(APPEND header_check_also_${head} ${header})
        endif()
    endforeach()
endif()

# The files of the check, and with the option on, their groups by the Qt
# prefix they open with.
set(header_check_sources)
set(header_check_groups)
foreach(header IN LISTS header_check_headers)
    if(DEFINED header_check_checked_by_${header})
        continue()
    endif()
    string(REGEX REPLACE "[/.]" "_" name ${header})
    set(source ${header_check_dir}/${name}.cpp)
    set(text "#include \"${header}\"\n#include \"${header}\"\n")
    foreach(also IN LISTS header_check_also_${header})
        string(APPEND text "#include \"${also}\"\n")
    endforeach()
    if(EXISTS ${source})
        file(READ ${source} old)
    else()
        set(old "")
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${source} ${text})
    endif()
    set(group "")
    if(TESSIVAL_HEADER_CHECK_PCH)
        header_check_qt_prefix(${header} prefix files)
        list(APPEND header_check_read ${files})
        if(prefix)
            string(MAKE_C_IDENTIFIER "${prefix}" group)
            if(NOT DEFINED header_check_prefix_${group})
                set(header_check_prefix_${group} "${prefix}")
                list(APPEND header_check_groups ${group})
            endif()
            list(APPEND header_check_sources_${group} ${source})
        endif()
    endif()
    if(NOT group)
        list(APPEND header_check_sources ${source})
    endif()
endforeach()
if(header_check_read)
    # A header that changes its opening includes may change its group, or
    # the header whose file checks it.
    list(REMOVE_DUPLICATES header_check_read)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header_check_read})
endif()

# header_check_target(NAME SOURCES...): one target of the check's files.
function(header_check_target name)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ARGN})
    target_link_libraries(${name} PRIVATE app msprojectserver)
    if(TESSIVAL_BUILD_TESTS)
        target_link_libraries(${name} PRIVATE GTest::gtest)
    endif()
    if(TESSIVAL_BUILD_BENCH)
        target_link_libraries(${name} PRIVATE benchmark::benchmark)
    endif()
    # Nothing links or runs the objects: no sanitizer or fuzzer
    # instrumentation, no optimiser, no debug information. (Objects rather
    # than a syntax-only run, so that a second build redoes only what
    # changed.)
    tessival_uninstrumented(${name})
    target_compile_options(${name} PRIVATE -O0 -g0)
endfunction()

# The check is a target of its own over the object libraries of the files:
# a dependency between object libraries would only order their builds, and
# the files of the precompiled groups would never be compiled.
add_custom_target(header_check)
header_check_target(header_check_files ${header_check_sources})
add_dependencies(header_check header_check_files)
# A prefix shared by a few files is worth precompiling (it costs about one
# file's compile); the others are compiled like the rest.
foreach(group IN LISTS header_check_groups)
    list(LENGTH header_check_sources_${group} count)
    if(count LESS 3)
        target_sources(header_check_files PRIVATE ${header_check_sources_${group}})
        continue()
    endif()
    header_check_target(header_check_${group} ${header_check_sources_${group}})
    target_precompile_headers(header_check_${group} PRIVATE ${header_check_prefix_${group}})
    add_dependencies(header_check header_check_${group})
endforeach()
