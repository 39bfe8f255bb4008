# One place that decides how every target of the project is compiled.
function(embers_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# An engine module: the static library engine_<name> made of the listed sources of its folder, linking
# exactly the listed dependencies (engine modules below it and third-party libraries). Every module is
# recorded in the global property EMBERS_ENGINE_MODULES, in the order declared, for the `engine` target
# and the link check of tests/modules.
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
