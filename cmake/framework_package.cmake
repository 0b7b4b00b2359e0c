# The framework as a package a program of its own builds on: the layers'
# libraries and headers, a CMake package and a pkg-config file for the image
# library. They are the "dev" component, installed on request only:
#   cmake --install build --component dev --prefix PREFIX
# and then, in the other program's CMakeLists.txt:
#   find_package(Shadowfog REQUIRED COMPONENTS framework image)
#   target_link_libraries(demo PRIVATE Shadowfog::framework)
# (pkg-config --cflags --libs shadowfog-image for the image library alone).

include(CMakePackageConfigHelpers)

set(SF_PACKAGE_LIBRARIES sf_foundation sf_image sf_platform sf_render sf_framework)
set(SF_PACKAGE_NAMES foundation image platform render framework)
foreach(target name IN ZIP_LISTS SF_PACKAGE_LIBRARIES SF_PACKAGE_NAMES)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
endforeach()
# Libraries in the multiarch folder, as Debian keeps them, whatever the prefix.
set(SF_PACKAGE_LIBDIR ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(SF_PACKAGE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(SF_PACKAGE_CMAKE_DIR ${SF_PACKAGE_LIBDIR}/cmake/Shadowfog)
set(SF_PACKAGE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/shadowfog)

install(TARGETS ${SF_PACKAGE_LIBRARIES} EXPORT ShadowfogTargets
  ARCHIVE DESTINATION ${SF_PACKAGE_LIBDIR} COMPONENT dev EXCLUDE_FROM_ALL)
foreach(layer foundation image platform render app ui)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${layer}/ DESTINATION ${SF_PACKAGE_INCLUDE_DIR}/${layer}
    COMPONENT dev EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/generated/app/version.h DESTINATION ${SF_PACKAGE_INCLUDE_DIR}/app
  COMPONENT dev EXCLUDE_FROM_ALL)
install(EXPORT ShadowfogTargets NAMESPACE Shadowfog:: DESTINATION ${SF_PACKAGE_CMAKE_DIR}
  COMPONENT dev EXCLUDE_FROM_ALL)

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ShadowfogConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/ShadowfogConfig.cmake INSTALL_DESTINATION ${SF_PACKAGE_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/ShadowfogConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/ShadowfogConfig.cmake
  ${CMAKE_BINARY_DIR}/package/ShadowfogConfigVersion.cmake
  DESTINATION ${SF_PACKAGE_CMAKE_DIR} COMPONENT dev EXCLUDE_FROM_ALL)

file(RELATIVE_PATH SF_PC_TO_PREFIX /root/${SF_PACKAGE_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" SF_PC_TO_PREFIX "${SF_PC_TO_PREFIX}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/shadowfog-image.pc.in
  ${CMAKE_BINARY_DIR}/package/shadowfog-image.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/shadowfog-image.pc
  DESTINATION ${SF_PACKAGE_LIBDIR}/pkgconfig COMPONENT dev EXCLUDE_FROM_ALL)
