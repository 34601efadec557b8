# Run by CPack once the files are installed in its staging folder, before it packs them: adds
# what only the Debian package holds and compresses as Debian policy wants it.
#
#   usr/share/doc/voltaro/copyright
#   usr/share/doc/voltaro/changelog.Debian.gz   from the version history
#   usr/share/man/man1/voltaro.1.gz             (the plain install keeps voltaro.1)
#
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
file(CHMOD_RECURSE "${staging}/share/doc"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
