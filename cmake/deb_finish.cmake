# Run by CPack on the staged files, before it builds the .deb: gzips the
# manual pages, adds the changelog and takes the compiler's notes out of the
# stripped programs, as Debian has them, and adds the service's unit and
# options. gzip -n keeps names and times out,
# so the same sources give the same package.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB pages ${root}/${CPACK_FT757_MANDIR}/man1/*.1)
if(NOT pages)
  message(FATAL_ERROR "no manual pages under ${root}/${CPACK_FT757_MANDIR}/man1")
endif()
set(changelog ${root}/${CPACK_FT757_DOCDIR}/changelog.Debian)
file(COPY_FILE ${CPACK_FT757_CHANGELOG} ${changelog})
file(CHMOD ${changelog} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND gzip -9nf ${pages} ${changelog} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on the manual pages or the changelog: ${status}")
endif()

file(GLOB programs ${root}/${CPACK_FT757_BINDIR}/*)
execute_process(COMMAND ${CPACK_FT757_STRIP} --remove-section=.comment --remove-section=.note ${programs}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "strip failed on ${programs}: ${status}")
endif()

set(package_root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
foreach(pair "${CPACK_FT757_SERVICE}|lib/systemd/system/ft757cat@.service"
             "${CPACK_FT757_SERVICE_OPTIONS}|etc/default/ft757cat")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  get_filename_component(folder ${package_root}/${to} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${from} ${package_root}/${to})
  file(CHMOD ${package_root}/${to} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
