# The Debian packages: `cmake --build --preset ci --target package`.
#   pipfold          the game and pipfold-sandbox in /usr/games, the assets and the
#                    default configuration in /usr/share/pipfold, menu entry, icons,
#                    AppStream description and manual pages.
#   pipfold-webview  the in-app browser module over WebKitGTK, apart so that GTK and
#                    WebKit stay a recommendation of the game, not a dependency.
#   pipfold-movie    the logo player module over FFmpeg and the logo maker, apart
#                    for FFmpeg's sake.
# The modules go to /usr/lib/games/pipfold, where the game looks from its own place.
# The version is the project's; the Debian revision comes from the changelog's
# top entry, which must be about this version.

set(pkg_src ${PROJECT_SOURCE_DIR}/tools/package)
set(pkg ${PROJECT_BINARY_DIR}/package)

# The changelog: each entry "pipfold (VERSION-REVISION) …" and its " -- … DATE" line.
file(STRINGS ${pkg_src}/changelog pkg_changelog REGEX "^pipfold \\(|^ -- ")
set(pkg_versions)
set(pkg_dates)
foreach(line IN LISTS pkg_changelog)
  if(line MATCHES "^pipfold \\(([^)]+)\\)")
    list(APPEND pkg_versions ${CMAKE_MATCH_1})
  elseif(line MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(year ${CMAKE_MATCH_3})
    math(EXPR day "${CMAKE_MATCH_1}")  # "03" and "3" alike
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND month_names ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    if(month LESS 10)
      set(month 0${month})
    endif()
    if(day LESS 10)
      set(day 0${day})
    endif()
    list(APPEND pkg_dates "${year}-${month}-${day}")
  endif()
endforeach()
list(GET pkg_versions 0 pkg_top)
if(NOT pkg_top MATCHES "^${PROJECT_VERSION}-([0-9]+)$")
  message(FATAL_ERROR "tools/package/changelog: the top entry is ${pkg_top}; a release of "
    "${PROJECT_VERSION} needs an entry \"pipfold (${PROJECT_VERSION}-1)\" first")
endif()
set(PIPFOLD_DEBIAN_REVISION ${CMAKE_MATCH_1})
set(PIPFOLD_PACKAGE_VERSION ${PROJECT_VERSION}-${PIPFOLD_DEBIAN_REVISION})

# The AppStream description lists every release of the changelog.
set(PIPFOLD_METAINFO_RELEASES)
list(LENGTH pkg_versions pkg_count)
math(EXPR pkg_last "${pkg_count} - 1")
foreach(i RANGE ${pkg_last})
  list(GET pkg_versions ${i} v)
  list(GET pkg_dates ${i} d)
  string(REGEX REPLACE "-[0-9]+$" "" v ${v})
  string(APPEND PIPFOLD_METAINFO_RELEASES "    <release version=\"${v}\" date=\"${d}\"/>\n")
endforeach()
string(STRIP "${PIPFOLD_METAINFO_RELEASES}" PIPFOLD_METAINFO_RELEASES)
set(PIPFOLD_METAINFO com.brightloam.pipfold.metainfo.xml)
configure_file(${pkg_src}/${PIPFOLD_METAINFO}.in ${pkg}/${PIPFOLD_METAINFO} @ONLY)

# The desktop icons, drawn from the game's die at build time.
set(PIPFOLD_ICON_SIZES 48 64 128 256)
set(PIPFOLD_ICON_DIR ${pkg}/icons)
set(pkg_icons ${PIPFOLD_ICON_DIR}/pipfold.svg)
add_custom_command(OUTPUT ${PIPFOLD_ICON_DIR}/pipfold.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIPFOLD_ICON_DIR}
  COMMAND pipfold-make-icon ${PIPFOLD_ICON_DIR}/pipfold.svg
  DEPENDS pipfold-make-icon COMMENT "Drawing the scalable desktop icon")
foreach(size IN LISTS PIPFOLD_ICON_SIZES)
  add_custom_command(OUTPUT ${PIPFOLD_ICON_DIR}/pipfold-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PIPFOLD_ICON_DIR}
    COMMAND pipfold-make-icon ${PIPFOLD_ICON_DIR}/pipfold-${size}.png ${size}
    DEPENDS pipfold-make-icon COMMENT "Drawing the ${size} pixel desktop icon")
  list(APPEND pkg_icons ${PIPFOLD_ICON_DIR}/pipfold-${size}.png)
endforeach()
add_custom_target(pipfold_icon ALL DEPENDS ${pkg_icons})

install(TARGETS pipfold pipfold-sandbox RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY assets/ DESTINATION share/pipfold/assets COMPONENT game)
install(FILES config/pipfold.json DESTINATION share/pipfold COMPONENT game)
install(FILES ${pkg_src}/pipfold.desktop DESTINATION share/applications COMPONENT game)
install(FILES ${pkg}/${PIPFOLD_METAINFO} DESTINATION share/metainfo COMPONENT game)
foreach(size IN LISTS PIPFOLD_ICON_SIZES)
  install(FILES ${PIPFOLD_ICON_DIR}/pipfold-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME pipfold.png COMPONENT game)
endforeach()
install(FILES ${PIPFOLD_ICON_DIR}/pipfold.svg DESTINATION share/icons/hicolor/scalable/apps
  COMPONENT game)
# The language files are read by the game, not by people: lintian takes a .txt for documentation.
install(FILES ${pkg_src}/pipfold.lintian-overrides DESTINATION share/lintian/overrides
  RENAME pipfold COMPONENT game)
install(TARGETS pipfold_platform_webview_gtk LIBRARY DESTINATION lib/games/pipfold COMPONENT webview)
install(TARGETS pipfold_engine_sdl_movie LIBRARY DESTINATION lib/games/pipfold COMPONENT movie)
install(TARGETS pipfold-make-logo RUNTIME DESTINATION games COMPONENT movie)

# Debian wants the changelog and manual pages compressed, without time stamps.
set(pkg_docs changelog pipfold.6 pipfold-sandbox.6 pipfold-make-logo.6)
set(pkg_gz)
foreach(doc IN LISTS pkg_docs)
  add_custom_command(OUTPUT ${pkg}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg}
    COMMAND gzip -9nc ${pkg_src}/${doc} > ${pkg}/${doc}.gz
    DEPENDS ${pkg_src}/${doc})
  list(APPEND pkg_gz ${pkg}/${doc}.gz)
endforeach()
add_custom_target(pipfold_package_docs ALL DEPENDS ${pkg_gz})
install(FILES ${pkg}/pipfold.6.gz ${pkg}/pipfold-sandbox.6.gz DESTINATION share/man/man6
  COMPONENT game)
install(FILES ${pkg}/pipfold-make-logo.6.gz DESTINATION share/man/man6 COMPONENT movie)
foreach(component game webview movie)
  set(name pipfold)
  if(NOT component STREQUAL "game")
    set(name pipfold-${component})
  endif()
  install(FILES ${pkg_src}/copyright DESTINATION share/doc/${name} COMPONENT ${component})
  # A package with a Debian revision keeps its changelog as changelog.Debian.
  install(FILES ${pkg}/changelog.gz DESTINATION share/doc/${name} RENAME changelog.Debian.gz
    COMPONENT ${component})
endforeach()

# Stripped as Debian's helpers strip: no .comment or .note sections left behind.
# CPack asks for stripping (CPACK_STRIP_FILES), so a plain install keeps them.
foreach(component game webview movie)
  install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB_RECURSE elves "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/*"
        "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/games/pipfold/*.so")
      foreach(elf IN LISTS elves)
        execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note "${elf}"
          RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
          message(FATAL_ERROR "objcopy failed on ${elf}")
        endif()
      endforeach()
    endif()
  ]] COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game webview movie)
set(CPACK_PACKAGE_NAME pipfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PIPFOLD_DEBIAN_REVISION})
set(CPACK_PACKAGE_VENDOR "Pipfold")
set(CPACK_PACKAGE_CONTACT "Pipfold developers <dev@pipfold.invalid>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pipfold.invalid/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(pkg_same "pipfold (= ${PIPFOLD_PACKAGE_VERSION})")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME pipfold)
set(CPACK_COMPONENT_GAME_DESCRIPTION "dice-merge puzzle game
Pipfold is a puzzle game on a five by five board. Drag a piece of one or two
dice onto the board; three or more equal dice that touch merge into the next
value, and merges chain. Merging three sevens earns a bomb that clears a row.

Coins earned at the end of a game buy a hammer that knocks out one die and a
trash button that swaps the piece in hand. The package also holds
pipfold-sandbox, a local payment center and game server for trying the coin
store without real money.")
# Without the browser the payment pages cannot open, without the movie player the
# start-up logo is skipped, without xdg-utils links do not open: the game says so.
# Without a Japanese font the Japanese texts take the Chinese font's shapes.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS
    "pipfold-webview, pipfold-movie, xdg-utils, fonts-noto-cjk")

set(CPACK_DEBIAN_WEBVIEW_PACKAGE_NAME pipfold-webview)
set(CPACK_DEBIAN_WEBVIEW_PACKAGE_DEPENDS "${pkg_same}")
set(CPACK_COMPONENT_WEBVIEW_DESCRIPTION "in-game browser for pipfold's payment pages
Pipfold is a dice-merge puzzle game. This package holds the module over
WebKitGTK that shows the payment pages of the game's coin store over the game
window. Without it the game plays as before and says that a payment page
cannot open.")

set(CPACK_DEBIAN_MOVIE_PACKAGE_NAME pipfold-movie)
set(CPACK_DEBIAN_MOVIE_PACKAGE_DEPENDS "${pkg_same}")
set(CPACK_COMPONENT_MOVIE_DESCRIPTION "start-up logo player for pipfold
Pipfold is a dice-merge puzzle game. This package holds the module over FFmpeg
that plays the game's start-up logo movie, and pipfold-make-logo, which renders
that movie from the game's own dice pictures. Without it the game skips the
logo.")
include(CPack)
