# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# velitra_add_test(NAME name SOURCES ... [LIBRARIES ...] [ENVIRONMENT ...] [LABELS ...]
#                  [ARGUMENTS ...] [RUNNER ...])
# Builds a Qt Test executable and registers it with CTest. On Linux, window
# tests run on the offscreen platform unless ENVIRONMENT says otherwise; under
# Wine, on the windows platform that ARGUMENTS names (see windows/tests).
# RUNNER is a command the test is run by, given the test and its arguments
# (tests/support/on-desktop.sh).
function(velitra_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;ENVIRONMENT;LABELS;ARGUMENTS;RUNNER" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
  target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test ${ARG_LIBRARIES})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  # Under Wine, Qt Test's output does not reach the terminal: it goes to a
  # file beside the test, which tools/win32/wine-test.sh prints when the test
  # has ended.
  set(output)
  if(WIN32)
    set(output -o ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.txt,txt)
  endif()
  # A target's name as the command, so that CTest runs it through the
  # cross-compiling emulator (Wine) where there is one.
  set(command ${ARG_NAME})
  if(ARG_RUNNER)
    set(command ${ARG_RUNNER} $<TARGET_FILE:${ARG_NAME}>)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${command} ${ARG_ARGUMENTS} ${output})
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
    LABELS "${ARG_LABELS}"
    TIMEOUT 300)
endfunction()

# velitra_add_comma_locale_test(name LIBRARIES ...): a test of texts that
# must not follow the locale, run under a Ukrainian one, whose decimal
# separator is a comma. On Linux the locale is compiled into the build tree;
# Windows has its own, though its C++ library knows no named locales.
function(velitra_add_comma_locale_test name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  if(WIN32)
    velitra_add_test(NAME ${name} SOURCES ${name}.cpp LIBRARIES ${ARG_LIBRARIES} LABELS core)
    target_compile_definitions(${name} PRIVATE
      VELITRA_COMMA_LOCALE="Ukrainian_Ukraine.1251" VELITRA_CXX_COMMA_LOCALE="")
    return()
  endif()
  set(locales ${CMAKE_BINARY_DIR}/locales)
  if(NOT TEST make_uk_locale)
    file(MAKE_DIRECTORY ${locales})
    add_test(NAME make_uk_locale COMMAND localedef -c -i uk_UA -f UTF-8 ${locales}/uk_UA.UTF-8)
    set_tests_properties(make_uk_locale PROPERTIES FIXTURES_SETUP uk_locale)
  endif()
  velitra_add_test(NAME ${name} SOURCES ${name}.cpp LIBRARIES ${ARG_LIBRARIES} LABELS core
    ENVIRONMENT LOCPATH=${locales})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED uk_locale)
  target_compile_definitions(${name} PRIVATE
    VELITRA_COMMA_LOCALE="uk_UA.UTF-8" VELITRA_CXX_COMMA_LOCALE="uk_UA.UTF-8")
endfunction()
