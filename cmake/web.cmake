# web.cmake - the game as a web page, built with Emscripten.
#
# Included from the top CMakeLists.txt instead of the desktop's SDL part when
# the toolchain is Emscripten. SDL2 comes from TRYLINE_WEB_SDL (an install
# prefix of SDL built with emcc by scripts/setup.sh web); the committed
# tables in data/ and the two font files are packed into tryline.data. The
# page itself (index.html) is copied beside tryline.js and tryline.wasm.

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
set(web_fonts
  /usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf
  /usr/share/fonts/truetype/cabinsketch/CabinSketch-Regular.ttf)
foreach(f ${web_fonts})
  list(APPEND web_preload "SHELL:--preload-file ${f}@${f}")
endforeach()

target_link_options(tryline PRIVATE
  ${web_preload}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_tryline_state,_tryline_frame_times,_tryline_pixel_ratio,_tryline_tap_point,_tryline_request_quit,_tryline_log,_tryline_write_back,_tryline_save_language,_tryline_language"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,UTF8ToString"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/library.js"
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2)
set_target_properties(tryline PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${web_files};${CMAKE_SOURCE_DIR}/src/platform/web/library.js")

add_custom_command(TARGET tryline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html ${CMAKE_BINARY_DIR}/index.html
  VERBATIM)
