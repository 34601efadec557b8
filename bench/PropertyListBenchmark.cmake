# The property-list reader against libplist (include()d from bench/CMakeLists.txt).
include_guard(GLOBAL)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)

add_executable(voltaro_plist_benchmark ${CMAKE_CURRENT_LIST_DIR}/PropertyListBenchmark.cpp)
voltaro_link_libplist_parsers(voltaro_plist_benchmark)
target_link_libraries(voltaro_plist_benchmark PRIVATE benchmark::benchmark)
# --read and --first-read load the plist module, as the program does.
add_dependencies(voltaro_plist_benchmark voltaro_plist)
