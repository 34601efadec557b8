# The main thread's longest stall while an update check waits on a server that answers
# after 10 s (include()d from bench/CMakeLists.txt).
add_executable(voltaro_webupdate_stall ${CMAKE_CURRENT_LIST_DIR}/WebUpdateStallBench.cpp)
target_link_libraries(voltaro_webupdate_stall PRIVATE voltaro_shell voltaro_testing)
target_compile_definitions(voltaro_webupdate_stall PRIVATE VOLTARO_BENCH_HTTP_MODULE="$<TARGET_FILE:voltaro_http>")
