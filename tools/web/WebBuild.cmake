# The game for the browser, built by Debian's emscripten against the libraries
# tools/web/build-deps made from Debian's sources (PIPFOLD_WEB_PREFIX). The
# game's own folders are the desktop's; only the engine backend, the platform
# facilities and the program differ.
set(PIPFOLD_WEB_PREFIX "" CACHE PATH "The libraries tools/web/build-deps built")
if(NOT PIPFOLD_WEB_PREFIX)
  message(FATAL_ERROR "PIPFOLD_WEB_PREFIX is not set: build through tools/web/build")
endif()
# Ours first, then emscripten's own system root; never the machine's /usr.
list(PREPEND CMAKE_FIND_ROOT_PATH ${PIPFOLD_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${PIPFOLD_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ZLIB_ROOT ${PIPFOLD_WEB_PREFIX})
set(OPENSSL_ROOT_DIR ${PIPFOLD_WEB_PREFIX})
set(OPENSSL_USE_STATIC_LIBS ON)

# <coroutine> for a libc++ that has it under std::experimental only.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/engine/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(PIPFOLD_DIRS
  src/engine
  src/engine/headless
  src/engine/ui
  src/engine/audio
  src/engine/anim
  src/engine/web
  src/platform
  src/platform/webview
  src/platform/ads
  src/util
  src/net/server
  src/net/paycenter
  src/core
  src/flow src/board src/pieces src/merge src/tools src/progress src/screens
  src/store src/store/iap src/deposit src/ads src/social
  src/scenes
  src/app/web)

# The game catches exceptions (bad answers, corrupt saves): emscripten's own
# kind, for which Debian ships the libraries.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
