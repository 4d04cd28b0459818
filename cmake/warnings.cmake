# One warning set for the whole project; CI turns them into errors.
set(KS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports string concatenations at -O3 as overlapping copies, and std::regex and
  # std::function internals as maybe uninitialized: known false alarms in its headers.
  list(APPEND KS_WARNINGS -Wno-restrict -Wno-maybe-uninitialized)
endif()
if(KS_WERROR)
  list(APPEND KS_WARNINGS -Werror)
endif()

# Apply the project's warnings to a target of ours (never to system headers).
function(ks_warnings target)
  target_compile_options(${target} PRIVATE ${KS_WARNINGS})
endfunction()

# A static library of the given sources, or an interface library while a folder has none
# yet, so a freshly made folder never breaks the build.
function(ks_library name)
  set(srcs ${ARGN})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    ks_warnings(${name})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}/src")
  set_property(TARGET ${name} PROPERTY KS_SCOPE ${scope})
endfunction()

# target_link_libraries that works for both kinds made by ks_library.
function(ks_link name)
  get_property(scope TARGET ${name} PROPERTY KS_SCOPE)
  target_link_libraries(${name} ${scope} ${ARGN})
endfunction()
