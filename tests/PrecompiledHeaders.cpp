// Compiles the tests' precompiled headers (see CMakeLists.txt); holds no code of its own.
