# Windows' own parts of an executable: an icon made from the program's
# picture, the version shown in the file's properties, and a manifest.
find_program(ELASTICA_RSVG rsvg-convert REQUIRED)
find_program(ELASTICA_MAGICK NAMES convert magick REQUIRED)
enable_language(RC)

# elastica_windows_resources(TARGET ICON DESCRIPTION): ICON names a picture
# of data/, such as org.elastica.wobble.
function(elastica_windows_resources target icon description)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows/${target})
  set(svg ${PROJECT_SOURCE_DIR}/data/${icon}.svg)
  set(pngs)
  foreach(size 16 24 32 48 64 256)
    list(APPEND pngs ${dir}/${size}.png)
    add_custom_command(OUTPUT ${dir}/${size}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${ELASTICA_RSVG} -w ${size} -h ${size} -o ${dir}/${size}.png ${svg}
      DEPENDS ${svg} VERBATIM)
  endforeach()
  add_custom_command(OUTPUT ${dir}/${target}.ico
    COMMAND ${ELASTICA_MAGICK} ${pngs} ${dir}/${target}.ico
    DEPENDS ${pngs} VERBATIM)
  set(ELASTICA_RC_NAME ${target})
  set(ELASTICA_RC_DESCRIPTION ${description})
  set(ELASTICA_RC_ICON ${dir}/${target}.ico)
  set(ELASTICA_RC_MANIFEST ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.manifest)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${dir}/${target}.rc @ONLY)
  set_source_files_properties(${dir}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${dir}/${target}.ico;${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.manifest")
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()
