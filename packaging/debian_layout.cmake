# Run by cpack on the staged installation before it is packed: what Debian expects of a package
# and a plain `cmake --install` does not do. The CPACK_* settings of packaging/CMakeLists.txt
# are visible here.
if(NOT CPACK_TEMPORARY_INSTALL_DIRECTORY)
  message(FATAL_ERROR "debian_layout.cmake is run by cpack only")
endif()
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(GLOB_RECURSE man_pages ${stage}/share/man/*.[1-9])
foreach(page IN LISTS man_pages)
  # -n: no name or time in the header, so that the same page packs to the same bytes.
  execute_process(COMMAND gzip -9 -n -f ${page} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot compress ${page}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${stage}/share/doc/${CPACK_PACKAGE_NAME})
file(COPY_FILE ${CPACK_RESOURCE_FILE_LICENSE} ${stage}/share/doc/${CPACK_PACKAGE_NAME}/copyright)

file(COPY_FILE ${CPACK_MORVALIN_CHANGELOG} ${stage}/share/doc/${CPACK_PACKAGE_NAME}/changelog)
execute_process(COMMAND gzip -9 -n -f ${stage}/share/doc/${CPACK_PACKAGE_NAME}/changelog
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Cannot compress the changelog")
endif()
