# The libraries of the web build, from the prefix tools/web_libs.sh fills
# (CHAINHOLD_WEB_PREFIX), as the targets the desktop build finds.
if(NOT CHAINHOLD_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DCHAINHOLD_WEB_PREFIX=<the libraries' prefix> (tools/web.sh sets it)")
endif()
set(web_prefix ${CHAINHOLD_WEB_PREFIX})

function(chainhold_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${web_prefix}/lib/${file}
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
chainhold_web_library(SQLite::SQLite3 libsqlite3.a ${web_prefix}/include)
chainhold_web_library(ZLIB::ZLIB libz.a ${web_prefix}/include)
chainhold_web_library(web_sdl2 libSDL2.a "${web_prefix}/include;${web_prefix}/include/SDL2")
chainhold_web_library(web_freetype libfreetype.a ${web_prefix}/include/freetype2)
chainhold_web_library(web_sdl2_ttf libSDL2_ttf.a ${web_prefix}/include/SDL2)
chainhold_web_library(web_sdl2_image libSDL2_image.a ${web_prefix}/include/SDL2)
set_target_properties(web_freetype PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set_target_properties(web_sdl2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "web_freetype;web_sdl2")
set_target_properties(web_sdl2_image PROPERTIES INTERFACE_LINK_LIBRARIES web_sdl2)

# Header-only libraries come from the machine's Debian packages; only their
# own folders are copied, since the machine's /usr/include is not for em++.
set(host_headers ${CMAKE_BINARY_DIR}/host_headers)
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the web build needs /usr/include/${dir} (tools/install-deps.sh installs it)")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${host_headers})
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
