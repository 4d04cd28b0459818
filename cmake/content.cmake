# Content steps: each turns sources from content/ into files under ${KS_DATA_DIR}.
#
#   ks_add_content(NAME step OUTPUTS out... COMMAND cmd... [DEPENDS dep...])
#
# OUTPUTS are paths relative to ${KS_DATA_DIR}. All steps are gathered into the
# `content` target, which the game, the tests and the benchmarks depend on.
set_property(GLOBAL PROPERTY KS_CONTENT_TARGETS "")

# A custom command's outputs are only known to targets of its own folder, so each step
# gets a small target next to it, and `content` depends on all of them.
function(ks_content_target name)
  string(MAKE_C_IDENTIFIER "content_${name}" target)
  set(base "${target}")
  set(i 1)
  while(TARGET ${target})
    math(EXPR i "${i} + 1")
    set(target "${base}_${i}")
  endwhile()
  add_custom_target(${target} DEPENDS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KS_CONTENT_TARGETS ${target})
endfunction()

function(ks_add_content)
  cmake_parse_arguments(C "" "NAME" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
  set(outs "")
  foreach(o IN LISTS C_OUTPUTS)
    list(APPEND outs "${KS_DATA_DIR}/${o}")
  endforeach()
  add_custom_command(OUTPUT ${outs}
    COMMAND ${C_COMMAND}
    DEPENDS ${C_DEPENDS}
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    COMMENT "content: ${C_NAME}"
    VERBATIM)
  ks_content_target("${C_NAME}" ${outs})
endfunction()

# Copy files from content/ unchanged: ks_copy_content(NAME n FILES src... DEST dir)
function(ks_copy_content)
  cmake_parse_arguments(C "" "NAME;DEST" "FILES" ${ARGN})
  set(outs "")
  foreach(f IN LISTS C_FILES)
    get_filename_component(base "${f}" NAME)
    set(out "${KS_DATA_DIR}/${C_DEST}/${base}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/${f}" "${out}"
      DEPENDS "${CMAKE_SOURCE_DIR}/${f}"
      COMMENT "content: ${C_NAME} ${base}"
      VERBATIM)
    list(APPEND outs "${out}")
  endforeach()
  ks_content_target("${C_NAME}" ${outs})
endfunction()

function(ks_finish_content)
  get_property(targets GLOBAL PROPERTY KS_CONTENT_TARGETS)
  add_custom_target(content ALL)
  if(targets)
    add_dependencies(content ${targets})
  endif()
endfunction()
