# The console program end to end: scripted sessions and malformed input.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME console_script
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/script_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_fuzz
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/fuzz_test.py $<TARGET_FILE:chainhold-console>)
add_test(NAME console_menu_script
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/console/menu_script_test.py $<TARGET_FILE:chainhold-console>)
set_tests_properties(console_script console_fuzz console_menu_script PROPERTIES TIMEOUT 300)
