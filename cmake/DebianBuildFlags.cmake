# Debian's hardening flags (dpkg-buildflags: fortify, stack protector, relro and
# bind-now) on every optimised build, so the packages carry what Debian's own
# games do. Only the hardening part is taken: the build type already chooses
# -O and -g, and a -ffile-prefix-map naming this tree would keep the compiler
# cache from being shared between trees.
option(PIPFOLD_DEBIAN_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(PIPFOLD_DPKG_BUILDFLAGS dpkg-buildflags)
if(PIPFOLD_DEBIAN_HARDENING AND PIPFOLD_DPKG_BUILDFLAGS AND NOT PIPFOLD_SANITIZE AND NOT PIPFOLD_FUZZ
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(pipfold_hardening_compile)
  set(pipfold_hardening_link)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${PIPFOLD_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
      if(kind STREQUAL "LDFLAGS")
        if(flag MATCHES "^-Wl,")
          list(APPEND pipfold_hardening_link ${flag})
        endif()
      elseif(flag MATCHES "^-D_FORTIFY_SOURCE=|^-fstack-|^-fcf-protection|^-Wformat|^-Werror=format")
        list(APPEND pipfold_hardening_compile ${flag})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES pipfold_hardening_compile)
  add_compile_options(${pipfold_hardening_compile})
  add_link_options(${pipfold_hardening_link})
  message(STATUS "Hardening flags: ${pipfold_hardening_compile} ${pipfold_hardening_link}")
endif()
