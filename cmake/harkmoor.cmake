# Helpers shared by the folders of the build.

# harkmoor_read_layers(<file>)
# Reads the layer table: sets HARKMOOR_LAYERS (the folders, lowest first),
# HARKMOOR_LAYER_<folder> (the folders its row names) and
# HARKMOOR_LAYER_CLOSURE_<folder> (the folder itself and every folder it may
# include, directly or through another).
function(harkmoor_read_layers file)
    file(STRINGS "${file}" lines REGEX "^[a-z_]+:")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    set(layers)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":.*" "" folder "${line}")
        string(REGEX REPLACE "^[a-z_]+:[ ]*" "" rest "${line}")
        separate_arguments(deps UNIX_COMMAND "${rest}")
        set(closure ${folder})
        foreach(dep IN LISTS deps)
            if(NOT dep IN_LIST layers)
                message(FATAL_ERROR "${file}: ${folder} names ${dep}, which is not a layer below it")
            endif()
            list(APPEND closure ${HARKMOOR_LAYER_CLOSURE_${dep}})
        endforeach()
        list(REMOVE_DUPLICATES closure)
        list(APPEND layers ${folder})
        set(HARKMOOR_LAYER_${folder} ${deps})
        set(HARKMOOR_LAYER_${folder} ${deps} PARENT_SCOPE)
        set(HARKMOOR_LAYER_CLOSURE_${folder} ${closure})
        set(HARKMOOR_LAYER_CLOSURE_${folder} ${closure} PARENT_SCOPE)
    endforeach()
    set(HARKMOOR_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# harkmoor_layer_includes(<folder> <out variable>)
# A folder of the build tree that holds links to exactly the src/ folders the
# layer may include, so that an #include of any other layer fails to compile.
function(harkmoor_layer_includes folder out)
    set(tree "${PROJECT_BINARY_DIR}/layer_includes/${folder}")
    # Made anew at each configure, so a folder the table no longer allows goes.
    file(REMOVE_RECURSE "${tree}")
    file(MAKE_DIRECTORY "${tree}")
    foreach(allowed IN LISTS HARKMOOR_LAYER_CLOSURE_${folder})
        if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/src/${allowed}")
            file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${allowed}" "${tree}/${allowed}" SYMBOLIC)
        endif()
    endforeach()
    set(${out} "${tree}" PARENT_SCOPE)
endfunction()

# harkmoor_library(<folder> [DEPENDS <folders>...] [EXCLUDE <regex>])
# Makes the static library harkmoor_<folder> from every .cpp under
# src/<folder>, linked to the libraries of the folders it depends on. A folder
# without sources makes no library.
function(harkmoor_library folder)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT sources)
        return()
    endif()
    add_library(harkmoor_${folder} STATIC ${sources})
    harkmoor_layer_includes(${folder} includes)
    target_include_directories(harkmoor_${folder} PUBLIC "${includes}")
    foreach(dep IN LISTS ARG_DEPENDS)
        if(TARGET harkmoor_${dep})
            target_link_libraries(harkmoor_${folder} PUBLIC harkmoor_${dep})
        endif()
    endforeach()
endfunction()

# harkmoor_add_test_shards(<name> <program> <shards> [<cost>])
# Registers a GoogleTest program with CTest as <shards> tests, <name>/1 to
# <name>/<shards>, each running every <shards>-th test of the program, so that
# CTest spreads one long program over the machine's cores. One shard
# registers the program whole, as <name>. <cost> (a guess of each shard's
# seconds) lets a fresh build start the longest shards first; CTest keeps
# the measured times for later runs.
function(harkmoor_add_test_shards name program shards)
    set(cost 1)
    if(ARGC GREATER 3)
        set(cost ${ARGV3})
    endif()
    if(shards LESS_EQUAL 1)
        add_test(NAME ${name} COMMAND ${program})
        harkmoor_test_temp_folder(${name} temp)
        set_tests_properties(${name} PROPERTIES COST ${cost} ENVIRONMENT "TMPDIR=${temp};TEST_TMPDIR=${temp}")
        return()
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        add_test(NAME ${name}/${number} COMMAND ${program})
        harkmoor_test_temp_folder(${name}/${number} temp)
        set_tests_properties(${name}/${number} PROPERTIES COST ${cost}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};TMPDIR=${temp};TEST_TMPDIR=${temp}")
    endforeach()
endfunction()

# harkmoor_test_temp_folder(<test name> <out variable>)
# A temporary folder of the test's own under the build folder: tests that
# run side by side never meet in a temporary file of the same name.
function(harkmoor_test_temp_folder name out)
    set(folder "${CMAKE_BINARY_DIR}/test-temp/${name}")
    file(MAKE_DIRECTORY "${folder}")
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# harkmoor_test_program(<folder> <out variable> [LIBS <targets>...] [SOURCES <globs>...])
# Makes the test program <folder>_tests from every .cpp under tests/<folder>,
# or from those the globs (relative to tests/<folder>) name; <out variable>
# is false when there are no such tests or no library.
function(harkmoor_test_program folder out)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    set(${out} FALSE PARENT_SCOPE)
    if(ARG_SOURCES)
        list(TRANSFORM ARG_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/tests/${folder}/")
        file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES})
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
    endif()
    if(NOT sources OR NOT TARGET harkmoor_${folder})
        return()
    endif()
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE harkmoor_${folder} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${folder}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
    target_compile_definitions(${folder}_tests PRIVATE HARKMOOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# harkmoor_test(<folder> [LIBS <targets>...] [SHARDS <n>] [COST <seconds>])
# Makes the test program <folder>_tests from every .cpp under tests/<folder>
# and registers it with CTest, in <n> shards (default 1) of about <seconds>
# each.
function(harkmoor_test folder)
    cmake_parse_arguments(ARG "" "SHARDS;COST" "LIBS" ${ARGN})
    harkmoor_test_program(${folder} made LIBS ${ARG_LIBS})
    if(NOT made)
        return()
    endif()
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    if(NOT ARG_COST)
        set(ARG_COST 1)
    endif()
    harkmoor_add_test_shards(${folder} ${folder}_tests ${ARG_SHARDS} ${ARG_COST})
endfunction()

# harkmoor_test_part(<group> <folder> FILTER <gtest filter> [LIBS <targets>...] [SOURCES <globs>...])
# For the builds that run a part of the suite once more (the thread-checked
# build, the build on the program's own heap): makes <folder>_tests (from the
# sources the globs name, or all) and registers only the tests that
# <gtest filter> names, as <group>/<folder>.
function(harkmoor_test_part group folder)
    cmake_parse_arguments(ARG "" "FILTER" "LIBS;SOURCES" ${ARGN})
    harkmoor_test_program(${folder} made LIBS ${ARG_LIBS} SOURCES ${ARG_SOURCES})
    if(NOT made)
        return()
    endif()
    add_test(NAME ${group}/${folder} COMMAND ${folder}_tests "--gtest_filter=${ARG_FILTER}")
    harkmoor_test_temp_folder(${group}/${folder} temp)
    set_tests_properties(${group}/${folder} PROPERTIES ENVIRONMENT "TMPDIR=${temp};TEST_TMPDIR=${temp}")
endfunction()

# harkmoor_test_reads_program_folder(<test program>)
# The program's tests read the program folder the build generates (its
# texts, tables and sprite sheets): the folder is made first, and its path
# given as HARKMOOR_PROGRAM_FOLDER.
function(harkmoor_test_reads_program_folder program)
    if(TARGET ${program} AND TARGET program_folder)
        add_dependencies(${program} program_folder)
        target_compile_definitions(${program} PRIVATE HARKMOOR_PROGRAM_FOLDER="${HARKMOOR_PROGRAM_FOLDER}")
    endif()
endfunction()
