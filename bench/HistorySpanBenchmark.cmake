# Opening the History tab's longer spans (include()d from bench/CMakeLists.txt).
add_executable(voltaro_history_span_benchmark ${CMAKE_CURRENT_LIST_DIR}/HistorySpanBenchmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtBenchmarkMain.cpp)
target_link_libraries(voltaro_history_span_benchmark PRIVATE voltaro_views voltaro_testing benchmark::benchmark)
