# Binding the bundle and build information and building the version history text from the
# shipped bundle (include()d from bench/CMakeLists.txt).
include_guard(GLOBAL)
find_package(benchmark REQUIRED)

add_executable(voltaro_about_benchmark ${CMAKE_CURRENT_LIST_DIR}/AboutBundleBenchmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtBenchmarkMain.cpp)
target_link_libraries(voltaro_about_benchmark PRIVATE voltaro_platform benchmark::benchmark)
target_compile_definitions(voltaro_about_benchmark PRIVATE VOLTARO_BENCH_BUNDLE_DIR="${VOLTARO_BUNDLE_DIR}")
add_dependencies(voltaro_about_benchmark voltaro_resources)
