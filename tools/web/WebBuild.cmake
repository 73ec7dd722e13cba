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
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/base/engine/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(PIPFOLD_DIRS
  src/base/engine
  src/base/engine/headless
  src/base/engine/ui
  src/base/engine/audio
  src/base/engine/anim
  src/base/engine/web
  src/base/util
  src/base/platform
  src/base/platform/webview
  src/base/platform/ads
  src/base/net/server
  src/base/net/paycenter
  src/base/payment
  src/rules
  src/core src/core/text src/core/flow
  src/board/progress src/board
  src/play
  src/ui/waiting src/ui/screens src/ui/social src/ui/deposit/routes src/ui/deposit/pack
  src/ui/store/iap src/ui/store src/ui/deposit src/ui/deposit/card src/ui/deposit/web src/ui/ads
  src/scenes
  src/app/web)

# The game catches exceptions (bad answers, corrupt saves): emscripten's own
# kind, for which Debian ships the libraries.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
