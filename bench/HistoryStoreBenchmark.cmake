# The battery history on disk: appending a sample, reading 30 days and a year back.
include_guard(GLOBAL)
find_package(benchmark REQUIRED)

add_executable(voltaro_history_benchmark ${CMAKE_CURRENT_LIST_DIR}/HistoryStoreBenchmark.cpp)
target_link_libraries(voltaro_history_benchmark PRIVATE voltaro_history benchmark::benchmark)
