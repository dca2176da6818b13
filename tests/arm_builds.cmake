# The ARM builds whose programs the group `arm` of this build runs under
# qemu-user (`make test` cross-builds them first, see `make arm`): each
# folder's arm_build.cmake names its Debian architecture, the emulator and
# its ft757cat. They give arm_targets (arm64 armhf) and, for each target,
# arm_<target>_emulator and arm_<target>_ft757cat.
set(FT757_ARM_BUILDS "" CACHE STRING "Folders of ARM cross builds, whose programs the arm tests run under qemu-user")
set(arm_targets "")
foreach(build IN LISTS FT757_ARM_BUILDS)
  if(NOT EXISTS ${build}/arm_build.cmake)
    message(FATAL_ERROR "FT757_ARM_BUILDS: ${build} is not a configured ARM build; "
                        "`make arm` configures and builds build-arm64 and build-armhf")
  endif()
  include(${build}/arm_build.cmake)
  list(APPEND arm_targets ${arm_build_arch})
  set(arm_${arm_build_arch}_emulator ${arm_build_emulator})
  set(arm_${arm_build_arch}_ft757cat ${arm_build_ft757cat})
endforeach()
