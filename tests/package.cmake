# The Debian package: built from the programs already in the build folder,
# unpacked into a temporary root, and the installed game run from there.
if(TARGET chainhold AND CHAINHOLD_SANITIZE)
  # The sanitizers' runtime keeps the build folder in the programs, so the
  # check that an installed game names no build path cannot pass; a package is
  # never made from such a build.
  add_test(NAME package.deb COMMAND sh -c "echo 'skipped: a sanitizer build is never packaged'; exit 77")
  set_tests_properties(package.deb PROPERTIES SKIP_RETURN_CODE 77)
elseif(TARGET chainhold)
  find_program(BASH bash REQUIRED)
  add_test(NAME package.deb
           COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/package/package_test.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/package_work
                   ${PROJECT_VERSION} $<TARGET_FILE:chainhold> ${PROJECT_SOURCE_DIR})
  set_tests_properties(package.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
