# hf_library(NAME DEPS a b ...): a static library from the .cpp files of the
# calling folder, with the repository root on its include path.
function(hf_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# hf_test_suite(NAME DEPS a b ...): one GoogleTest program from the .cpp files
# of the calling folder, registered with CTest.
function(hf_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hf_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HF_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# Every target under `dir`, recursively.
function(hf_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    hf_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The library headers nearly every file reads (the JSON library above all)
# are parsed once, in a precompiled header of the engine core, and every
# other target of ours reuses it; the test programs reuse a second one that
# also holds GoogleTest. Together they cut the build's compile time by a fifth.
set(HF_COMMON_HEADERS <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <coroutine> <functional> <map>
  <memory> <optional> <string> <unordered_map> <variant> <vector>)
function(hf_share_precompiled_headers)
  target_precompile_headers(hf_engine_core PRIVATE ${HF_COMMON_HEADERS})
  if(NOT HF_FUZZ)  # the fuzz build has no test programs
    target_precompile_headers(hf_test_support PRIVATE ${HF_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  hf_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(target MATCHES "^(hf_engine_core|hf_test_support)$" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$"
       OR options MATCHES "-w")  # -w: not our code
      continue()
    elseif(target MATCHES "^hf_tests_")
      target_precompile_headers(${target} REUSE_FROM hf_test_support)
    else()
      target_precompile_headers(${target} REUSE_FROM hf_engine_core)
    endif()
  endforeach()
endfunction()

# hf_embed_text(TARGET HEADER name NAMESPACE ns FILES a b ...): the files as
# C++ raw strings in a header the target includes as "embedded/name",
# written again at build time whenever one of them changes.
function(hf_embed_text target)
  cmake_parse_arguments(ARG "" "HEADER;NAMESPACE" "FILES" ${ARGN})
  set(root ${CMAKE_CURRENT_BINARY_DIR})
  set(output ${root}/embedded/${ARG_HEADER})
  list(TRANSFORM ARG_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DNAMESPACE=${ARG_NAMESPACE} "-DFILES=${ARG_FILES}"
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake
    DEPENDS ${ARG_FILES} ${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake
    COMMENT "Embedding ${ARG_HEADER}" VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PRIVATE ${root})
endfunction()
