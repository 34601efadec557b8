# The bundle's generated files (include()d from resources/CMakeLists.txt): Info.plist, the
# localized InfoPlist.strings, VeskVersionInfo and VersionHistory.plist, written into
# Voltaro.bundle by GenerateBundleFiles.cmake on every build. The script is cheap and rewrites
# a file only when its content changes, so the build number and date follow each new commit
# without a reconfigure.
find_package(Git QUIET)
find_program(VOLTARO_ICONV iconv REQUIRED)
set(VOLTARO_BUILD_NUMBER 0 CACHE STRING "Build number when the source is not a git checkout")

# The generated files, relative to the bundle's folder (VOLTARO_BUNDLE_DIR); installed under
# the same relative paths.
set(VOLTARO_BUNDLE_GENERATED_FILES Info.plist Resources/VeskVersionInfo Resources/VersionHistory.plist)
file(GLOB voltaro_localized_templates CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR}
    ${CMAKE_CURRENT_LIST_DIR}/Resources/*.lproj/InfoPlist.strings.in)
foreach(template ${voltaro_localized_templates})
    string(REGEX REPLACE "\\.in$" "" generated ${template})
    list(APPEND VOLTARO_BUNDLE_GENERATED_FILES ${generated})
endforeach()
set(VOLTARO_BUNDLE_GENERATED_FILES ${VOLTARO_BUNDLE_GENERATED_FILES} PARENT_SCOPE)
list(TRANSFORM VOLTARO_BUNDLE_GENERATED_FILES PREPEND ${VOLTARO_BUNDLE_DIR}/ OUTPUT_VARIABLE voltaro_generated_paths)

add_custom_target(voltaro_bundle_files ALL
    COMMAND ${CMAKE_COMMAND}
            -DBUNDLE_DIR=${VOLTARO_BUNDLE_DIR}
            -DVERSION=${PROJECT_VERSION}
            -DAPP_ID=${VOLTARO_APP_ID}
            -DGIT_EXECUTABLE=${GIT_EXECUTABLE}
            -DGIT_SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DFALLBACK_BUILD_NUMBER=${VOLTARO_BUILD_NUMBER}
            -DICONV_EXECUTABLE=${VOLTARO_ICONV}
            -DSTATE_FILE=${CMAKE_CURRENT_BINARY_DIR}/bundle-files.state
            -P ${CMAKE_CURRENT_LIST_DIR}/GenerateBundleFiles.cmake
    BYPRODUCTS ${voltaro_generated_paths}
    COMMENT "Writing the bundle's Info.plist, strings, build information and version history"
    VERBATIM)
