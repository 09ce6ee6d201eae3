# Installs the build into a staging directory (DESTDIR, prefix /usr) and checks
# that every file lands in its standard place and nothing lands outside the prefix.
# Run with: cmake -DBUILD_DIR=<build> -DAPP_ID=<application id> -P CheckInstallLayout.cmake

set(stage ${BUILD_DIR}/install-layout-check)
file(REMOVE_RECURSE ${stage})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    usr/bin/plim
    usr/lib/udev/rules.d/69-plim.rules
    usr/share/doc/plim/README.md
    usr/share/doc/plim/CHANGELOG.md
    usr/share/doc/plim/copyright
    usr/share/doc/plim/changelog.gz
    usr/share/man/man1/plim.1.gz
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png)
foreach(path IN LISTS expected)
    if(NOT EXISTS ${stage}/${path})
        message(SEND_ERROR "missing after install: /${path}")
    endif()
endforeach()

file(GLOB_RECURSE installed RELATIVE ${stage} ${stage}/*)
foreach(path IN LISTS installed)
    if(NOT path MATCHES "^usr/")
        message(SEND_ERROR "installed outside the prefix: /${path}")
    endif()
endforeach()
file(GLOB icons RELATIVE ${stage} ${stage}/usr/share/icons/hicolor/*/apps/*)
foreach(path IN LISTS icons)
    if(NOT path MATCHES "/${APP_ID}\\.png$")
        message(SEND_ERROR "icon not named after the application id: /${path}")
    endif()
endforeach()

file(REMOVE_RECURSE ${stage})
