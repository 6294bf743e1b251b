# Shared target settings: warnings, platform defines, sanitizers, test programs.
include_guard(GLOBAL)

option(KOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KOR_FUZZ "Build the fuzzers of fuzz/ (clang): every target with libFuzzer's coverage and the sanitizers" OFF)

# The layers, top first: each library may call only the ones after it. The game
# model's three peers (colony, sea floor, creatures) call one another through their
# service headers and link as one group; calls up into the application go through
# the table it installs at start-up, so no library needs one above it.
set(KOR_LAYER_app kor_app)
set(KOR_LAYER_ui kor_ui)
set(KOR_LAYER_model kor_colony kor_seafloor kor_creatures)
set(KOR_LAYER_platform kor_platform)
set(KOR_LAYERS app ui model platform)

function(kor_target_defaults target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wmissing-declarations -Wundef>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wundef>)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  if(WIN32)
    # printf and scanf behave as on Linux; min/max macros stay out of the way.
    target_compile_definitions(${target} PRIVATE __USE_MINGW_ANSI_STDIO=1 NOMINMAX)
  endif()
  # No recovery: the first fault of a run ends it, so no report scrolls past unseen.
  if(KOR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(KOR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/keep_libraries.cpp)
      target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
    endif()
  endif()
endfunction()

# A program that links the subsystem libraries from the layer top (app when not
# given) down to the platform (and on Linux the Win32 stand-in).
function(kor_link_subsystems target)
  set(top app)
  if(ARGC GREATER 1)
    set(top ${ARGV1})
  endif()
  list(FIND KOR_LAYERS ${top} first)
  if(first LESS 0)
    message(FATAL_ERROR "kor_link_subsystems: no layer named ${top}")
  endif()
  list(SUBLIST KOR_LAYERS ${first} -1 layers)
  foreach(layer IN LISTS layers)
    set(libs "")
    foreach(lib IN LISTS KOR_LAYER_${layer})
      if(TARGET ${lib})
        list(APPEND libs ${lib})
      endif()
    endforeach()
    list(LENGTH libs count)
    if(count GREATER 1)
      string(REPLACE ";" "," group "${libs}")
      target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
    elseif(count EQUAL 1)
      target_link_libraries(${target} PRIVATE ${libs})
    endif()
  endforeach()
endfunction()

# A GoogleTest program; its cases are found at test time so discovery also runs
# under an emulator (Wine) for the Windows builds. Its tests are named after the
# program (test_platform: "platform.", test_compat_d3d8: "compat.d3d8."), so that
# `ctest -R` picks one subsystem.
function(kor_test_program target)
  add_executable(${target})
  kor_target_defaults(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest_main)
  if(WIN32)
    # Stripped: crash reports name frames by module and offset, and under Wine the
    # debug sections (tens of MB) make every start, symbol load and full-memory
    # dump of a test program slow enough to stall the run.
    target_link_options(${target} PRIVATE -static -s)
  endif()
  string(REGEX REPLACE "^test_" "" prefix ${target})
  string(REPLACE "_" "." prefix "${prefix}.")
  # Listing the cases starts the program once; under Wine on a loaded machine that
  # start alone can take minutes, and a discovery that times out ends the whole run.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 900
    TEST_PREFIX ${prefix}
    TEST_LIST ${target}_TESTS)
  # The environment is given after discovery: a list passed through PROPERTIES loses
  # all but its first entry in PRE_TEST mode.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${env_file}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"KOR_CRASHDUMP=0;SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# Module folders of a subsystem (or of its tests): every subfolder with a CMakeLists.txt.
function(kor_module_dirs out)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  set(found "")
  foreach(entry IN LISTS entries)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      list(APPEND found ${entry})
    endif()
  endforeach()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A subsystem's static library, made of its module folders (each adds its sources
# with target_sources). Nothing is made while the subsystem has no module yet.
function(kor_subsystem_library lib)
  kor_module_dirs(dirs)
  if(NOT dirs)
    return()
  endif()
  add_library(${lib} STATIC)
  kor_target_defaults(${lib})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR})
  if(NOT WIN32)
    target_link_libraries(${lib} PUBLIC kor_compat_win32)
  endif()
  foreach(dir IN LISTS dirs)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# A subsystem's test program, made of the test folders beside this file; it links
# the game's libraries and the shared test fakes and fixtures.
function(kor_subsystem_tests target)
  kor_module_dirs(dirs)
  if(NOT dirs)
    return()
  endif()
  kor_test_program(${target})
  # A subsystem's tests link only its own layer and those below it, so a call up
  # the layers fails to link here.
  if(target MATCHES "^test_(app|ui|platform)$")
    set(layer ${CMAKE_MATCH_1})
  else()
    set(layer model)
  endif()
  target_link_libraries(${target} PRIVATE kor_test_support)
  kor_link_subsystems(${target} ${layer})
  foreach(dir IN LISTS dirs)
    add_subdirectory(${dir})
  endforeach()
endfunction()
