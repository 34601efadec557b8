# Writes the bundle's generated files into BUNDLE_DIR (run with cmake -P, at build time):
#
#   Info.plist                                  the information dictionary
#   Resources/<language>.lproj/InfoPlist.strings  its user-visible keys per language
#   Resources/VeskVersionInfo                   build number, date and user
#   Resources/VersionHistory.plist              from VersionHistory.json
#
#   cmake -DBUNDLE_DIR=... -DVERSION=1.0.0 -DAPP_ID=... [-DGIT_EXECUTABLE=... -DGIT_SOURCE_DIR=...]
#         [-DFALLBACK_BUILD_NUMBER=0] -DICONV_EXECUTABLE=... [-DHISTORY_FILE=...] [-DSTATE_FILE=...]
#         -P GenerateBundleFiles.cmake
#
# Reproducible: with the same SOURCE_DATE_EPOCH, two runs on one commit write the same bytes,
# whatever the build directory. From the environment:
#   SOURCE_DATE_EPOCH   the build date (seconds since 1970); without it, the time of the run
#   VOLTARO_BUILD_USER  the build user; without it, "anonymous" when SOURCE_DATE_EPOCH is set
#                       (a reproducible build records nobody), else $USER or $LOGNAME
# The build number is the commit count of GIT_SOURCE_DIR (git rev-list --count HEAD) when it is
# the top of a git checkout, else FALLBACK_BUILD_NUMBER.
#
# Files are rewritten only when their content changes. With STATE_FILE, VeskVersionInfo is
# remade (and its date taken afresh) only when the commit, the build number, the user or
# SOURCE_DATE_EPOCH differ from the previous run's, so a rebuild without a new commit keeps it.
cmake_minimum_required(VERSION 3.25)

set(template_dir "${CMAKE_CURRENT_LIST_DIR}")
if(NOT HISTORY_FILE)
    set(HISTORY_FILE "${template_dir}/VersionHistory.json")
endif()
foreach(required BUNDLE_DIR VERSION APP_ID ICONV_EXECUTABLE)
    if(NOT ${required})
        message(FATAL_ERROR "GenerateBundleFiles: ${required} is not set")
    endif()
endforeach()
if(NOT FALLBACK_BUILD_NUMBER)
    set(FALLBACK_BUILD_NUMBER 0)
endif()
# These go into the files unescaped, so they may hold nothing that needs escaping.
if(NOT VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
    message(FATAL_ERROR "GenerateBundleFiles: the version \"${VERSION}\" is not dotted numbers")
endif()
if(NOT APP_ID MATCHES "^[A-Za-z0-9._-]+$")
    message(FATAL_ERROR "GenerateBundleFiles: the application id \"${APP_ID}\" is not a reverse domain name")
endif()
if(NOT FALLBACK_BUILD_NUMBER MATCHES "^[0-9]+$")
    message(FATAL_ERROR "GenerateBundleFiles: VOLTARO_BUILD_NUMBER \"${FALLBACK_BUILD_NUMBER}\" is not a whole number")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/GeneratedText.cmake")

# --- Version history -------------------------------------------------------------------------

file(READ "${HISTORY_FILE}" history_json)
# Each check below stops the build with the file's name and what is wrong.
function(history_error message)
    message(FATAL_ERROR "${HISTORY_FILE}: ${message}")
endfunction()
# The string at `path...` of the history, one line of text without control characters.
function(history_string out)
    string(JSON type ERROR_VARIABLE error TYPE "${history_json}" ${ARGN})
    if(error OR NOT type STREQUAL "STRING")
        string(JOIN " " where ${ARGN})
        history_error("\"${where}\" must be a string")
    endif()
    string(JSON value GET "${history_json}" ${ARGN})
    if(value STREQUAL "" OR value MATCHES "[\t\r\n]")
        string(JOIN " " where ${ARGN})
        history_error("\"${where}\" must be one line of text, not empty")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

string(JSON type ERROR_VARIABLE error TYPE "${history_json}" history)
if(error OR NOT type STREQUAL "ARRAY")
    history_error("needs a \"history\" array (${error})")
endif()
string(JSON entry_count LENGTH "${history_json}" history)
if(entry_count EQUAL 0)
    history_error("the history has no entries")
endif()

set(entries_xml "")
set(previous_date "")
math(EXPR last_entry "${entry_count} - 1")
foreach(index RANGE ${last_entry})
    history_string(version history ${index} version)
    history_string(date history ${index} date)
    if(NOT date MATCHES "^[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]$")
        history_error("the date \"${date}\" of ${version} is not YYYY-MM-DD")
    endif()
    if(date STRLESS previous_date)
        history_error("${version} is dated ${date}, before the entry above it (${previous_date}): oldest first")
    endif()
    if(index EQUAL 0)
        set(first_date "${date}")
    endif()
    set(previous_date "${date}")

    string(JSON type ERROR_VARIABLE error TYPE "${history_json}" history ${index} features)
    if(error OR NOT type STREQUAL "ARRAY")
        history_error("${version} needs a \"features\" array")
    endif()
    string(JSON feature_count LENGTH "${history_json}" history ${index} features)
    if(feature_count EQUAL 0)
        history_error("${version} lists no features")
    endif()

    set(features_xml "")
    math(EXPR last_feature "${feature_count} - 1")
    foreach(feature_index RANGE ${last_feature})
        history_string(feature history ${index} features ${feature_index})
        xml_escape("${feature}" feature)
        string(APPEND features_xml "\t\t\t\t<string>${feature}</string>\n")
    endforeach()

    set(name_xml "")
    string(JSON type ERROR_VARIABLE error TYPE "${history_json}" history ${index} name)
    if(NOT error)
        history_string(name history ${index} name)
        xml_escape("${name}" name)
        set(name_xml "\t\t\t<key>name</key>\n\t\t\t<string>${name}</string>\n")
    endif()

    xml_escape("${version}" version_xml)
    string(APPEND entries_xml
        "\t\t<dict>\n"
        "\t\t\t<key>date</key>\n\t\t\t<string>${date}</string>\n"
        "\t\t\t<key>features</key>\n\t\t\t<array>\n${features_xml}\t\t\t</array>\n"
        "${name_xml}"
        "\t\t\t<key>version</key>\n\t\t\t<string>${version_xml}</string>\n"
        "\t\t</dict>\n")
endforeach()
if(NOT version STREQUAL VERSION)
    history_error("the newest entry is ${version}, but the project's version is ${VERSION}: add an entry for ${VERSION} at the end")
endif()

copyright_years("${first_date}" "${date}" "–" COPYRIGHT_YEARS)

set(xml_head "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n")
file(MAKE_DIRECTORY "${BUNDLE_DIR}/Resources")
write_if_different("${BUNDLE_DIR}/Resources/VersionHistory.plist"
    "${xml_head}<dict>\n\t<key>history</key>\n\t<array>\n${entries_xml}\t</array>\n</dict>\n</plist>\n")

# --- Information dictionary and its localizations --------------------------------------------

file(READ "${template_dir}/Info.plist.in" template)
string(CONFIGURE "${template}" content @ONLY)
write_if_different("${BUNDLE_DIR}/Info.plist" "${content}")

# Strings files are often UTF-16; these languages are written that way (little-endian, with a
# byte-order mark), the others in UTF-8.
set(utf16_languages de)
string(JSON byte_order_mark GET [=[["\uFEFF"]]=] 0)
file(GLOB localizations RELATIVE "${template_dir}/Resources" "${template_dir}/Resources/*.lproj")
foreach(localization ${localizations})
    set(template_file "${template_dir}/Resources/${localization}/InfoPlist.strings.in")
    if(NOT EXISTS "${template_file}")
        continue()
    endif()
    set(output "${BUNDLE_DIR}/Resources/${localization}/InfoPlist.strings")
    file(MAKE_DIRECTORY "${BUNDLE_DIR}/Resources/${localization}")
    file(READ "${template_file}" template)
    string(CONFIGURE "${template}" content @ONLY)
    string(REGEX REPLACE "\\.lproj$" "" language "${localization}")
    if(language IN_LIST utf16_languages)
        file(WRITE "${output}.utf8.tmp" "${byte_order_mark}${content}")
        execute_process(COMMAND "${ICONV_EXECUTABLE}" -f UTF-8 -t UTF-16LE
            INPUT_FILE "${output}.utf8.tmp" OUTPUT_FILE "${output}.tmp" RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "GenerateBundleFiles: iconv could not write ${output} in UTF-16")
        endif()
        file(COPY_FILE "${output}.tmp" "${output}" ONLY_IF_DIFFERENT)
        file(REMOVE "${output}.utf8.tmp" "${output}.tmp")
    else()
        write_if_different("${output}" "${content}")
    endif()
endforeach()

# --- Build information -----------------------------------------------------------------------

set(build_number "${FALLBACK_BUILD_NUMBER}")
set(commit "")
if(GIT_EXECUTABLE AND GIT_SOURCE_DIR)
    # Only a checkout whose top is the source itself counts, not a git repository that merely
    # holds an unpacked source tree somewhere below it.
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel HEAD
        WORKING_DIRECTORY "${GIT_SOURCE_DIR}" OUTPUT_VARIABLE git_answer RESULT_VARIABLE result
        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(result EQUAL 0)
        string(REPLACE "\n" ";" git_answer "${git_answer}")
        list(GET git_answer 0 top)
        list(GET git_answer 1 head)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${GIT_SOURCE_DIR}" source)
        if(top STREQUAL source)
            execute_process(COMMAND "${GIT_EXECUTABLE}" rev-list --count HEAD
                WORKING_DIRECTORY "${GIT_SOURCE_DIR}" OUTPUT_VARIABLE count RESULT_VARIABLE result
                ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(result EQUAL 0 AND count MATCHES "^[0-9]+$")
                set(build_number "${count}")
                set(commit "${head}")
            endif()
        endif()
    endif()
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "GenerateBundleFiles: SOURCE_DATE_EPOCH \"$ENV{SOURCE_DATE_EPOCH}\" is not a count of seconds")
endif()
if(NOT "$ENV{VOLTARO_BUILD_USER}" STREQUAL "")
    set(build_user "$ENV{VOLTARO_BUILD_USER}")
elseif(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(build_user "anonymous")
elseif(NOT "$ENV{USER}" STREQUAL "")
    set(build_user "$ENV{USER}")
elseif(NOT "$ENV{LOGNAME}" STREQUAL "")
    set(build_user "$ENV{LOGNAME}")
else()
    set(build_user "anonymous")
endif()

set(version_info "${BUNDLE_DIR}/Resources/VeskVersionInfo")
set(state "commit ${commit}, build ${build_number}, user ${build_user}, epoch $ENV{SOURCE_DATE_EPOCH}")
set(previous_state "")
if(STATE_FILE AND EXISTS "${STATE_FILE}")
    file(READ "${STATE_FILE}" previous_state)
endif()
if(NOT STATE_FILE OR NOT state STREQUAL previous_state OR NOT EXISTS "${version_info}")
    # string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set.
    string(TIMESTAMP build_date "%Y-%m-%dT%H:%M:%SZ" UTC)
    xml_escape("${build_user}" build_user)
    string(CONCAT content
        "${xml_head}<dict>\n"
        "\t<key>buildDate</key>\n\t<date>${build_date}</date>\n"
        "\t<key>buildNumber</key>\n\t<integer>${build_number}</integer>\n"
        "\t<key>buildUser</key>\n\t<string>${build_user}</string>\n"
        "\t<key>productName</key>\n\t<string>Voltaro</string>\n"
        "</dict>\n</plist>\n")
    write_if_different("${version_info}" "${content}")
    if(STATE_FILE)
        write_if_different("${STATE_FILE}" "${state}")
    endif()
endif()
