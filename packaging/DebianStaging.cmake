# Run by CPack once the files are installed in its staging folder, before it packs them: adds
# what only the Debian package holds and compresses as Debian policy wants it.
#
#   usr/share/doc/voltaro/copyright
#   usr/share/doc/voltaro/changelog.Debian.gz   from the version history
#   usr/share/man/man1/voltaro.1.gz             (the plain install keeps voltaro.1)
#   usr/share/lintian/overrides/voltaro         what lintian may not object to, and why
#
# The program loses the sections that only the build needed (.comment, .note), as Debian's
# own packaging tools strip it.
# Compressed with gzip -9n: best compression, and no name or time stamp in the header, so
# that the same source gives the same package.
find_program(VOLTARO_GZIP gzip REQUIRED)
set(staging "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${staging}")
    message(FATAL_ERROR "DebianStaging: no staging folder at ${staging}")
endif()

function(gzip_in_place path)
    execute_process(COMMAND "${VOLTARO_GZIP}" -9nf "${path}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "DebianStaging: gzip could not compress ${path}")
    endif()
endfunction()

set(doc "${staging}/${CPACK_VOLTARO_DOCDIR}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_VOLTARO_PACKAGING_DIR}/copyright" "${doc}/copyright")
file(COPY_FILE "${CPACK_VOLTARO_PACKAGING_DIR}/changelog.Debian" "${doc}/changelog.Debian")
gzip_in_place("${doc}/changelog.Debian")
gzip_in_place("${staging}/${CPACK_VOLTARO_MANDIR}/man1/voltaro.1")

set(overrides "${staging}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_VOLTARO_LINTIAN_OVERRIDES}" "${overrides}/voltaro")

execute_process(COMMAND "${CPACK_VOLTARO_STRIP}" --remove-section=.comment --remove-section=.note
                        "${staging}/${CPACK_VOLTARO_BINDIR}/voltaro" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "DebianStaging: strip failed on the program")
endif()

file(CHMOD_RECURSE "${staging}/share/doc" "${overrides}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
