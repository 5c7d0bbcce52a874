# The layers: what each folder may include, and every header on its own.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME layers.hold
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${PROJECT_SOURCE_DIR})
# The check must see a wrong include: one planted for each rule it enforces.
add_test(NAME layers.check_catches_a_wrong_include
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layers/layers_test.py
                 ${PROJECT_SOURCE_DIR}/tools/check_layers.py)

# Each header of the engine, the game and the scenes compiles alone: one
# source a header, built with everything else, so a missing include breaks
# the build where it is written.
file(GLOB own_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/core/*.h ${PROJECT_SOURCE_DIR}/formulas/*.h
     ${PROJECT_SOURCE_DIR}/shell/*.h ${PROJECT_SOURCE_DIR}/text/*.h ${PROJECT_SOURCE_DIR}/sim/*.h
     ${PROJECT_SOURCE_DIR}/panels/*.h ${PROJECT_SOURCE_DIR}/ads/*.h ${PROJECT_SOURCE_DIR}/dev/*.h
     ${PROJECT_SOURCE_DIR}/scenes/*.h ${PROJECT_SOURCE_DIR}/platform/*.h)
set(header_srcs)
foreach(h ${own_headers})
  string(MAKE_C_IDENTIFIER ${h} id)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/headers/${id}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${h}\"\n")
  list(APPEND header_srcs ${src})
endforeach()
add_library(ch_headers_alone OBJECT ${header_srcs})
target_include_directories(ch_headers_alone PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(ch_headers_alone PRIVATE nlohmann_json::nlohmann_json SQLite::SQLite3)
# Build settings reach a header the way they reach the game.
target_compile_definitions(ch_headers_alone PRIVATE $<TARGET_PROPERTY:ch_game,INTERFACE_COMPILE_DEFINITIONS>)
# Compiling is the whole check, and the normal build makes it; instrumented
# code would find nothing more here.
if(CHAINHOLD_SANITIZE)
  set_target_properties(ch_headers_alone PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

# No game code reads a text table at a bare number; the check must report
# the one planted in this fixture tree, and only it.
add_test(NAME layers.text_by_name
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_text_names.py ${PROJECT_SOURCE_DIR})
add_test(NAME layers.text_check_catches_a_bare_index
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_text_names.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/layers/bare_text)
set_tests_properties(layers.text_check_catches_a_bare_index PROPERTIES
                     PASS_REGULAR_EXPRESSION "^sim/planted.cpp:3: Txt::wrd \\[ 4 \\]\n1 bare text index")
