# One helper per test framework, so that every test and benchmark folder builds, links and
# registers its programs the same way. Each program links only what it names in LIBRARIES.
include(GoogleTest)

# vexa_add_gtest(<target> SOURCES <file>... [LIBRARIES <target>...] [DEFINITIONS <name=value>...]
#                [DEPENDS <target>...])
# A GoogleTest program (files named *_test.cpp) with GoogleTest's main; each of its tests is
# registered with CTest under its own name, Suite.Test. DEPENDS names programs the tests run.
function(vexa_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "vexa_add_gtest(${target}): SOURCES, LIBRARIES, DEFINITIONS, DEPENDS")
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    if(arg_DEFINITIONS)
        target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
    endif()
    if(arg_DEPENDS)
        add_dependencies(${target} ${arg_DEPENDS})
    endif()
    gtest_discover_tests(${target})
endfunction()

# vexa_add_qtest(<target> SOURCES <file>... [LIBRARIES <target>...] [DEFINITIONS <name=value>...])
# A Qt Test program (files named tst_*.cpp, each ending with QTEST_MAIN and its own .moc), run
# as the CTest test <folder>.<target> on the offscreen platform.
function(vexa_add_qtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR "vexa_add_qtest(${target}): SOURCES, LIBRARIES, DEFINITIONS")
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    if(arg_DEFINITIONS)
        target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    add_test(NAME ${folder}.${target} COMMAND ${target})
    set_tests_properties(${folder}.${target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# vexa_add_benchmark(<target> SOURCES <file>... [LIBRARIES <target>...]
#                    [DEFINITIONS <name=value>...] [SMOKE_ARGS <arg>...] [QT])
# A Google Benchmark program. The figures come from running it by hand; CTest runs it briefly
# (label benchmark, SMOKE_ARGS added) so that it keeps working. QT: the program uses Qt widgets
# and runs on the offscreen platform. Nothing is built without Google Benchmark, which the top
# level reports.
function(vexa_add_benchmark target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "SOURCES;LIBRARIES;DEFINITIONS;SMOKE_ARGS")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
        message(FATAL_ERROR
            "vexa_add_benchmark(${target}): SOURCES, LIBRARIES, DEFINITIONS, SMOKE_ARGS, QT")
    endif()
    if(NOT TARGET benchmark::benchmark)
        return()
    endif()
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} benchmark::benchmark)
    if(arg_DEFINITIONS)
        target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
    endif()
    add_test(NAME ${target} COMMAND ${target} --benchmark_min_time=0.01 ${arg_SMOKE_ARGS})
    set_tests_properties(${target} PROPERTIES LABELS benchmark)
    if(arg_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        set_tests_properties(${target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
endfunction()
