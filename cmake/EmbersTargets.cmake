# One place that decides how every target of the project is compiled.
function(embers_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# An engine module: the static library engine_<name> made of the listed sources of its folder, linking
# exactly the listed dependencies (engine modules below it and third-party libraries). Every module is
# recorded in the global property EMBERS_ENGINE_MODULES, in the order declared, for the `engine` target
# and the link check of tests/layout.
function(embers_engine_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(target engine_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    embers_set_warnings(${target})
    set_property(GLOBAL APPEND PROPERTY EMBERS_ENGINE_MODULES ${target})
endfunction()

# One GoogleTest executable from the listed sources, linking the listed libraries, the shared test
# support and GoogleTest.
function(embers_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} embers_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    embers_set_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
        ENVIRONMENT "EMBERS_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# Every target defined in a directory and the directories below it.
function(embers_targets_below directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        embers_targets_below(${subdirectory} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A test that every .cpp file of the tree belongs to a target: sources are listed by hand, so a file
# without its line would silently not be built. Called last, when every target exists.
function(embers_add_sources_listed_test)
    embers_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(listed "")
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(directory ${target} SOURCE_DIR)
        foreach(source ${sources})
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory})
            string(APPEND listed "${source}\n")
        endforeach()
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/listed_sources.txt "${listed}")
    # The top-level folders this build configures (engine, game, tests, bench unless switched off, ...).
    get_property(subdirectories DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    set(folders "")
    foreach(subdirectory ${subdirectories})
        cmake_path(GET subdirectory FILENAME folder)
        list(APPEND folders ${folder})
    endforeach()
    add_test(NAME SourcesAreListed COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/layout/check_sources_listed.py
        ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/listed_sources.txt ${folders})
endfunction()
