# Helpers of the scripts that write generated text files (the bundle's files, the release
# files of the package), include()d by them.
include_guard(GLOBAL)

# `text` with the characters XML gives a meaning escaped, for element text and attribute
# values alike.
function(xml_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The copyright years from the first to the last date of the history (YYYY-MM-DD): one year,
# or both joined by `separator`.
function(copyright_years first_date last_date separator out)
    string(SUBSTRING "${first_date}" 0 4 first_year)
    string(SUBSTRING "${last_date}" 0 4 last_year)
    if(first_year STREQUAL last_year)
        set(${out} "${first_year}" PARENT_SCOPE)
    else()
        set(${out} "${first_year}${separator}${last_year}" PARENT_SCOPE)
    endif()
endfunction()

# Writes `content` to `path` unless the file already holds exactly that, so that what depends
# on it is not rebuilt for nothing.
function(write_if_different path content)
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${content}")
endfunction()
