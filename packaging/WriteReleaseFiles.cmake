# Writes the files that carry Voltaro's release history, from the one version history source
# (run with cmake -P at build time):
#
#   <APP_ID>.metainfo.xml  the AppStream metadata, its <releases> taken from the history
#   voltaro.1              the man page, dated with the newest release
#   changelog.Debian       the Debian package's changelog, newest release first
#   copyright              the Debian package's copyright file, with the years of the history
#
#   cmake -DHISTORY_FILE=... -DOUTPUT_DIR=... -DAPP_ID=... -DVERSION=... -DWEBSITE_URL=...
#         -DSUPPORT_EMAIL=... -DDATADIR=... [-DDEBIAN_REVISION=1] -P WriteReleaseFiles.cmake
#
# The history is a JSON object whose "history" array runs oldest first; each entry has a
# "version", a "date" (YYYY-MM-DD) and "features" (lines of text). The bundle's own build step
# checks the file in full; a file that is not JSON or lacks these keys stops this script too.
cmake_minimum_required(VERSION 3.25)

foreach(required HISTORY_FILE OUTPUT_DIR APP_ID VERSION WEBSITE_URL SUPPORT_EMAIL DATADIR)
    if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
        message(FATAL_ERROR "WriteReleaseFiles: ${required} is not set")
    endif()
endforeach()
if(NOT DEBIAN_REVISION)
    set(DEBIAN_REVISION 1)
endif()
set(template_dir "${CMAKE_CURRENT_LIST_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/GeneratedText.cmake")

# "  * " and `text`, wrapped at 80 columns with the following lines indented under the text.
function(changelog_item text out)
    string(REGEX REPLACE "[ \t]+" ";" words "${text}")
    set(result "")
    set(line "  *")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(length GREATER 80 AND NOT line MATCHES "^ +\\*?$")
            string(APPEND result "${line}\n")
            set(line "   ")
        endif()
        string(APPEND line " ${word}")
    endforeach()
    set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

# "Sat, 12 Dec 2026 00:00:00 +0000" for a date "2026-12-12": the day of the week by Sakamoto's
# method, since CMake formats only the current time.
function(rfc2822_date date out)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "${HISTORY_FILE}: the date \"${date}\" is not YYYY-MM-DD")
    endif()
    set(two_digit_day "${CMAKE_MATCH_3}")
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")
    if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
        message(FATAL_ERROR "${HISTORY_FILE}: the date \"${date}\" is not a day of the year")
    endif()
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET month_offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${index} month_name)
    set(${out} "${weekday_name}, ${two_digit_day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

file(READ "${HISTORY_FILE}" history_json)
string(JSON entry_count LENGTH "${history_json}" history)
if(entry_count EQUAL 0)
    message(FATAL_ERROR "${HISTORY_FILE}: the history has no entries")
endif()

# Newest first in both lists.
set(releases_xml "")
set(changelog "")
math(EXPR last_entry "${entry_count} - 1")
foreach(index RANGE ${last_entry} 0 -1)
    string(JSON version GET "${history_json}" history ${index} version)
    string(JSON date GET "${history_json}" history ${index} date)
    string(JSON feature_count LENGTH "${history_json}" history ${index} features)
    if(index EQUAL 0)
        set(first_date "${date}")
    endif()
    if(index EQUAL last_entry)
        set(newest_date "${date}")
        if(NOT version STREQUAL VERSION)
            message(FATAL_ERROR "${HISTORY_FILE}: the newest entry is ${version}, the project's version ${VERSION}")
        endif()
    endif()
    if(NOT version MATCHES "^[0-9A-Za-z.+~]+$")
        message(FATAL_ERROR "${HISTORY_FILE}: \"${version}\" is not a version a package can carry")
    endif()
    rfc2822_date("${date}" changelog_date)

    set(items_xml "")
    set(items "")
    if(feature_count GREATER 0)
        math(EXPR last_feature "${feature_count} - 1")
        foreach(feature_index RANGE ${last_feature})
            string(JSON feature GET "${history_json}" history ${index} features ${feature_index})
            xml_escape("${feature}" feature_xml)
            string(APPEND items_xml "          <li>${feature_xml}</li>\n")
            changelog_item("${feature}" item)
            string(APPEND items "${item}")
        endforeach()
    else()
        set(items "  * Version ${version}\n")
    endif()

    if(items_xml STREQUAL "")
        string(APPEND releases_xml "    <release version=\"${version}\" date=\"${date}\"/>\n")
    else()
        string(APPEND releases_xml
            "    <release version=\"${version}\" date=\"${date}\">\n"
            "      <description>\n        <ul>\n${items_xml}        </ul>\n      </description>\n"
            "    </release>\n")
    endif()
    string(APPEND changelog
        "voltaro (${version}-${DEBIAN_REVISION}) unstable; urgency=medium\n\n${items}\n"
        " -- Vesk <${SUPPORT_EMAIL}>  ${changelog_date}\n\n")
endforeach()
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")

# The values that the templates take: XML-escaped for the metadata, as they are for the rest.
set(RELEASES "${releases_xml}")
set(RELEASE_DATE "${newest_date}")
copyright_years("${first_date}" "${newest_date}" "-" COPYRIGHT_YEARS)
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
foreach(name voltaro.1 copyright)
    file(READ "${template_dir}/${name}.in" template)
    string(CONFIGURE "${template}" content @ONLY)
    write_if_different("${OUTPUT_DIR}/${name}" "${content}")
endforeach()

xml_escape("${WEBSITE_URL}" WEBSITE_URL)
xml_escape("${SUPPORT_EMAIL}" SUPPORT_EMAIL)
file(READ "${template_dir}/voltaro.metainfo.xml.in" template)
string(CONFIGURE "${template}" content @ONLY)
write_if_different("${OUTPUT_DIR}/${APP_ID}.metainfo.xml" "${content}")

write_if_different("${OUTPUT_DIR}/changelog.Debian" "${changelog}")
