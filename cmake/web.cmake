# web.cmake - the game as a web page, built with Emscripten.
#
# Included from the top CMakeLists.txt instead of the desktop's SDL part when
# the toolchain is Emscripten. SDL2 comes from TRYLINE_WEB_SDL (an install
# prefix of SDL built with emcc by scripts/setup.sh web); the committed
# tables in data/ and the font files the art opens are packed into
# tryline.data. The page (index.html), its manifest, its icons (painted by
# the art at build time) and its service worker go beside tryline.js and
# tryline.wasm; the worker and the page carry the build's version, a hash
# of every file they serve (cmake/web_stamp.cmake).

set(TRYLINE_WEB_SDL "" CACHE PATH "Install prefix of SDL2 built with emcc")
if(NOT EXISTS "${TRYLINE_WEB_SDL}/lib/libSDL2.a")
  message(FATAL_ERROR "TRYLINE_WEB_SDL must name SDL2 built with emcc (scripts/setup.sh web builds it)")
endif()

# The saves read INI text; inih's interface, parsed by our own small reader
# (src/platform/web/ini_parse.cpp) since only the host's binary is installed.
set(web_include ${CMAKE_BINARY_DIR}/web_include)
configure_file(/usr/include/ini.h ${web_include}/ini.h COPYONLY)
target_include_directories(tryline_game PUBLIC ${web_include})

file(GLOB PLATFORM_SRC CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/(run|offscreen|png)\\.cpp$")
file(GLOB WEB_SRC CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(tryline_sdl STATIC ${PLATFORM_SRC})
target_include_directories(tryline_sdl PUBLIC ${TRYLINE_WEB_SDL}/include/SDL2)
target_link_libraries(tryline_sdl PUBLIC tryline_all ${TRYLINE_WEB_SDL}/lib/libSDL2.a)
target_link_libraries(tryline_sdl PRIVATE tryline_stb)

add_executable(tryline ${WEB_SRC})
target_link_libraries(tryline PRIVATE tryline_sdl)

set(web_files
  ${CMAKE_SOURCE_DIR}/data/BLXt.dat ${CMAKE_SOURCE_DIR}/data/BLXp.dat
  ${CMAKE_SOURCE_DIR}/data/BLXm.dat ${CMAKE_SOURCE_DIR}/data/BLXf.dat
  ${CMAKE_SOURCE_DIR}/data/Save.ini ${CMAKE_SOURCE_DIR}/data/links.ini)
set(web_preload)
foreach(f ${web_files})
  get_filename_component(n ${f} NAME)
  list(APPEND web_preload "SHELL:--preload-file ${f}@/data/${n}")
endforeach()
# The fonts the art opens (art::face_file), where it opens them. The page
# is not built without one: its lettering would come out in the blocky
# fallback face.
set(web_fonts
  /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf
  /usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/art/text.cpp)
file(READ ${CMAKE_SOURCE_DIR}/src/art/text.cpp art_text)
string(REGEX MATCHALL "\"/usr/share/fonts/[^\"]+\"" art_fonts "${art_text}")
if(NOT art_fonts)
  message(FATAL_ERROR "src/art/text.cpp names no font file; the page would have none")
endif()
foreach(f ${art_fonts})
  string(REPLACE "\"" "" f ${f})
  if(NOT f IN_LIST web_fonts)
    message(FATAL_ERROR "the art opens ${f}, which the page does not pack (web_fonts in cmake/web.cmake)")
  endif()
endforeach()
foreach(f ${web_fonts})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "${f} is missing: install fonts-bebas-neue and fonts-cabinsketch")
  endif()
  list(APPEND web_preload "SHELL:--preload-file ${f}@${f}")
endforeach()

target_link_options(tryline PRIVATE
  ${web_preload}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_tryline_state,_tryline_frame_times,_tryline_pixel_ratio,_tryline_tap_point,_tryline_request_quit,_tryline_storage_failed,_tryline_write_back,_tryline_save_language,_tryline_language,_tryline_art_fingerprint,_tryline_art_waiting"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,UTF8ToString"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/library.js"
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2)
set_target_properties(tryline PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${web_files};${CMAKE_SOURCE_DIR}/src/platform/web/library.js")

# The icons, painted by the game's own art under node at build time.
find_program(TRYLINE_NODE node REQUIRED)
add_executable(tryline-icons src/mains/icons_main.cpp)
target_link_libraries(tryline-icons PRIVATE tryline_art tryline_stb)
# Compiled as it loads: the Node here has a fetch() that cannot read files.
target_link_options(tryline-icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(tryline-icons PROPERTIES SUFFIX ".js")
set(web_icons icon-72.png icon-96.png icon-128.png icon-192.png icon-256.png icon-512.png icon-maskable-512.png)
set(web_icon_paths)
foreach(i ${web_icons})
  list(APPEND web_icon_paths ${CMAKE_BINARY_DIR}/${i})
endforeach()
add_custom_command(OUTPUT ${web_icon_paths}
  COMMAND ${TRYLINE_NODE} ${CMAKE_BINARY_DIR}/tryline-icons.js ${CMAKE_BINARY_DIR}
  DEPENDS tryline-icons
  COMMENT "Painting the page's icons"
  VERBATIM)
add_custom_target(web_icons DEPENDS ${web_icon_paths})
add_dependencies(tryline web_icons)

set(web_page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
add_custom_command(TARGET tryline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page}/manifest.webmanifest
    ${CMAKE_BINARY_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DPAGE=${web_page}
    "-DFILES=tryline.js;tryline.wasm;tryline.data;manifest.webmanifest;${web_icons}"
    -P ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
  VERBATIM)
