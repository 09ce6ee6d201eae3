# Checks the generated release files against the project's release facts: the
# metainfo's release entry and the manual page carry the version and date, every
# screenshot the metainfo lists is a picture of docs/screenshots published below
# the homepage, and the manual page formats without warnings.
# Run with: cmake -DMETAINFO=<file> -DMANPAGE=<file> -DVERSION=<v> -DRELEASE_DATE=<date>
#                 -DHOMEPAGE=<url> -DSCREENSHOTS_DIR=<dir> -P CheckReleaseFiles.cmake

file(READ ${METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\" date=\"${RELEASE_DATE}\"")
    message(SEND_ERROR "metainfo has no release entry for ${VERSION} of ${RELEASE_DATE}")
endif()
if(NOT metainfo MATCHES "<project_license>GPL-3.0-or-later</project_license>")
    message(SEND_ERROR "metainfo does not name the licence GPL-3.0-or-later")
endif()

string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
    message(SEND_ERROR "metainfo lists no screenshot")
endif()
foreach(image IN LISTS images)
    string(REGEX REPLACE "</?image>" "" url "${image}")
    string(FIND "${url}" "${HOMEPAGE}/screenshots/" prefix)
    get_filename_component(name "${url}" NAME)
    if(NOT prefix EQUAL 0)
        message(SEND_ERROR "screenshot not published below ${HOMEPAGE}/screenshots/: ${url}")
    elseif(NOT EXISTS ${SCREENSHOTS_DIR}/${name})
        message(SEND_ERROR "screenshot ${name} is not in ${SCREENSHOTS_DIR}")
    endif()
endforeach()

file(STRINGS ${MANPAGE} title REGEX "^\\.TH ")
if(NOT title MATCHES "\"${RELEASE_DATE}\" \"plim ${VERSION}\"")
    message(SEND_ERROR "manual page title line does not carry ${VERSION} of ${RELEASE_DATE}: ${title}")
endif()

# The same formatting check as lintian's: man reports every troff warning.
find_program(MAN_PROGRAM man)
if(MAN_PROGRAM)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                ${MAN_PROGRAM} --warnings -E UTF-8 -l -Tutf8 -Z ${MANPAGE}
        OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        message(SEND_ERROR "manual page does not format cleanly (${result}):\n${warnings}")
    endif()
endif()
