# `cmake --install`: the engine as a package.
#
#   lib/                      the engine's static libraries, the C entry point's shared library and
#                             libqomarsql.so, the SQLite extension (not part of the CMake package)
#   include/qomarledger/      the engine's headers, by folder (classes/new_ledger.h, platform/recordset.h ...)
#   include/qomar_ledger.h    the C entry point
#   lib/cmake/qomarLedger/    find_package(qomarLedger): qomarLedger::qomarledger (C++), qomarLedger::qomarledger_c (C)
#   lib/pkgconfig/            qomarledger.pc (C++, static) and qomarledger-c.pc (C)
include(GNUInstallDirs)

# The static libraries that make up `qomarledger`, found through its link dependencies.
set(qomar_engine_libraries "")
set(pending qomarledger)
while(pending)
  list(POP_FRONT pending library)
  if(NOT TARGET ${library} OR library MATCHES "::" OR library IN_LIST qomar_engine_libraries)
    continue()
  endif()
  list(APPEND qomar_engine_libraries ${library})
  get_target_property(dependencies ${library} INTERFACE_LINK_LIBRARIES)
  if(dependencies)
    list(APPEND pending ${dependencies})
  endif()
endwhile()

install(TARGETS ${qomar_engine_libraries} qomarledger_c EXPORT qomarLedgerTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS qomarsql LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Every header of the engine's folders: the public ones (the classes, the
# recordset, variant and dictionary, the connection) include the others.
foreach(folder platform frame schema components classes ledgers statements aging contracts analysis period_ledgers
               group)
  install(DIRECTORY ${folder} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qomarledger FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES capi/qomar_ledger.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT qomarLedgerTargets NAMESPACE qomarLedger:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qomarLedger)
# find_package(qomarLedger 1.0) takes any 1.x.
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qomarLedgerConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES cmake/qomarLedgerConfig.cmake ${PROJECT_BINARY_DIR}/qomarLedgerConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qomarLedger)

# pkg-config: the static libraries in a link group, since they refer to each other.
list(TRANSFORM qomar_engine_libraries PREPEND "-l" OUTPUT_VARIABLE qomar_engine_flags)
list(FILTER qomar_engine_flags EXCLUDE REGEX "^-lqomarledger$")  # the interface library has no file
list(JOIN qomar_engine_flags " " QOMAR_PC_LIBS)
# The prefix relative to the .pc file, so that `cmake --install --prefix` anywhere gives working files.
file(RELATIVE_PATH QOMAR_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
configure_file(cmake/qomarledger.pc.in qomarledger.pc @ONLY)
configure_file(cmake/qomarledger-c.pc.in qomarledger-c.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qomarledger.pc ${PROJECT_BINARY_DIR}/qomarledger-c.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# qledger, and what `qledger verify` compares a database with: the documented report calls and their recorded
# outputs on the default demo books (both sides), found beside the program in share/qomarledger/golden.
install(TARGETS qledger RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES tests/golden/data/calls.json DESTINATION ${CMAKE_INSTALL_DATADIR}/qomarledger/golden)
install(DIRECTORY tests/golden/data/seed20250101-scale1 tests/golden/data/seed20250101-scale1-ap
        DESTINATION ${CMAKE_INSTALL_DATADIR}/qomarledger/golden)
