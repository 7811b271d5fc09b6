# The flags dpkg-buildflags adds for hardening (every feature on) over those it gives with hardening
# off: stack protector, format checks, _FORTIFY_SOURCE, full RELRO and BIND_NOW. Whatever else it
# gives (optimization, debug information, a packager's own additions) is the build type's business.
# They go to the shipped program's targets, through brenvaltique_hardening.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  return()
endif()

function(brenvaltique_buildflags out kind features)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DEB_${kind}_SET --unset=DEB_${kind}_MAINT_SET
            DEB_BUILD_MAINT_OPTIONS=hardening=${features} ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  brenvaltique_buildflags(with ${kind} +all)
  brenvaltique_buildflags(without ${kind} -all)
  list(REMOVE_ITEM with ${without})
  set(hardening_${kind} ${with})
endforeach()

# _FORTIFY_SOURCE needs the optimizer; without it glibc only warns.
foreach(flag ${hardening_CPPFLAGS})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    target_compile_options(brenvaltique_hardening INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>)
  else()
    target_compile_options(brenvaltique_hardening INTERFACE ${flag})
  endif()
endforeach()
target_compile_options(brenvaltique_hardening INTERFACE ${hardening_CXXFLAGS})
target_link_options(brenvaltique_hardening INTERFACE ${hardening_LDFLAGS})
message(STATUS "Hardening: ${hardening_CPPFLAGS} ${hardening_CXXFLAGS} ${hardening_LDFLAGS}")
