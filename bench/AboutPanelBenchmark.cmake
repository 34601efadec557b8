# The About panel's first and later shows on the shipped bundle (include()d from
# bench/CMakeLists.txt).
include_guard(GLOBAL)
find_package(benchmark REQUIRED)

add_executable(voltaro_about_panel_benchmark ${CMAKE_CURRENT_LIST_DIR}/AboutPanelBenchmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtBenchmarkMain.cpp)
target_link_libraries(voltaro_about_panel_benchmark PRIVATE voltaro_platform benchmark::benchmark)
target_compile_definitions(voltaro_about_panel_benchmark PRIVATE VOLTARO_BENCH_BUNDLE_DIR="${VOLTARO_BUNDLE_DIR}")
add_dependencies(voltaro_about_panel_benchmark voltaro_resources)
