# Helpers shared by the folders of the build.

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
    target_include_directories(harkmoor_${folder} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    foreach(dep IN LISTS ARG_DEPENDS)
        if(TARGET harkmoor_${dep})
            target_link_libraries(harkmoor_${folder} PUBLIC harkmoor_${dep})
        endif()
    endforeach()
endfunction()

# harkmoor_test(<folder> [LIBS <targets>...])
# Makes the test program <folder>_tests from every .cpp under tests/<folder>
# and registers it with CTest.
function(harkmoor_test folder)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
    if(NOT sources OR NOT TARGET harkmoor_${folder})
        return()
    endif()
    add_executable(${folder}_tests ${sources})
    target_link_libraries(${folder}_tests PRIVATE harkmoor_${folder} ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${folder}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${folder}_tests PRIVATE HARKMOOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    add_test(NAME ${folder} COMMAND ${folder}_tests)
endfunction()
