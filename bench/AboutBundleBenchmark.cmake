# The About window's costs on the shipped bundle (include()d from bench/CMakeLists.txt):
# binding the bundle and build information and building the version history text; the
# window's first and later shows.
include_guard(GLOBAL)
find_package(benchmark REQUIRED)

function(voltaro_add_about_benchmark target source)
    add_executable(${target} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source}
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QtBenchmarkMain.cpp)
    target_link_libraries(${target} PRIVATE voltaro_shell voltaro_testing benchmark::benchmark)
    target_compile_definitions(${target} PRIVATE VOLTARO_BENCH_BUNDLE_DIR="${VOLTARO_BUNDLE_DIR}")
    add_dependencies(${target} voltaro_resources)
endfunction()

voltaro_add_about_benchmark(voltaro_about_benchmark AboutBundleBenchmark.cpp)
voltaro_add_about_benchmark(voltaro_about_panel_benchmark AboutPanelBenchmark.cpp)
