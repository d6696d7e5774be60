# Makes the Windows Installer package (.msi) of wortel.exe, LICENSE.txt and README.txt with
# wixl from packaging/wortel.wxs. Run by cpack before it makes the .zip, from the files it
# staged for it (and so stripped as in the .zip), the .msi beside the .zip; or on its own:
#
#   cmake -D WORTEL_MSI_FILES=DIR -D WORTEL_MSI_OUTPUT=FILE.msi -D WORTEL_MSI_VERSION=1.0
#         -D WORTEL_MSI_ARCH=x64|x86 -D WORTEL_MSI_EPOCH=SECONDS -P cmake/msi.cmake
#
# The same files give the same bytes, on any machine at any time:
# - every GUID is fixed: the upgrade code of each architecture below for ever, and from it,
#   as name-based UUIDs, the product code (one per version, so that the same version built
#   twice is the same product and a new version replaces it), the component GUIDs (one per
#   component for ever, as Windows Installer's component rules want) and the package code (one
#   per content: the version, the WiX source and the files, so that two different packages
#   never share it);
# - wixl stamps the summary information with the time it runs: it runs at SOURCE_DATE_EPOCH
#   (faketime), and its cabinet takes each file's time, set to the same;
# - wixl draws a random package code whatever the source says: msibuild puts ours in.
if(CPACK_TEMPORARY_DIRECTORY)
  set(WORTEL_MSI_FILES ${CPACK_TEMPORARY_DIRECTORY})
  set(WORTEL_MSI_OUTPUT ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
  set(WORTEL_MSI_VERSION ${CPACK_PACKAGE_VERSION})
  set(WORTEL_MSI_ARCH ${CPACK_WORTEL_MSI_ARCH})
  set(WORTEL_MSI_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
foreach(input FILES OUTPUT VERSION ARCH EPOCH)
  if("${WORTEL_MSI_${input}}" STREQUAL "")
    message(FATAL_ERROR "msi.cmake: WORTEL_MSI_${input} is not set")
  endif()
endforeach()

# Generated once; never to change, or a new version would install beside the old one.
if(WORTEL_MSI_ARCH STREQUAL "x64")
  set(upgrade_code 321992F5-D971-45D5-B76D-4732C14CFD8E)
  set(defines -D Win64=yes -D ProgramFilesFolder=ProgramFiles64Folder)
  set(template "x64;1033")
elseif(WORTEL_MSI_ARCH STREQUAL "x86")
  set(upgrade_code 11A99056-78DA-4529-99A8-961F18735D97)
  set(defines -D Win64=no -D ProgramFilesFolder=ProgramFilesFolder)
  set(template "Intel;1033")
else()
  message(FATAL_ERROR "msi.cmake: no architecture '${WORTEL_MSI_ARCH}' (x64 or x86)")
endif()

set(wxs ${CMAKE_CURRENT_LIST_DIR}/../packaging/wortel.wxs)
set(files wortel.exe README.txt LICENSE.txt)
set(content "${WORTEL_MSI_VERSION}")
foreach(file ${wxs} ${files})
  if(NOT IS_ABSOLUTE ${file})
    set(file ${WORTEL_MSI_FILES}/${file})
  endif()
  file(SHA256 ${file} hash)
  string(APPEND content " ${hash}")
endforeach()
macro(name_uuid variable name)
  string(UUID ${variable} NAMESPACE ${upgrade_code} NAME "${name}" TYPE SHA1 UPPER)
endmacro()
name_uuid(product_code "product ${WORTEL_MSI_VERSION}")
name_uuid(package_code "package ${content}")
name_uuid(program_guid "component Program")
name_uuid(documents_guid "component Documents")
name_uuid(start_menu_guid "component StartMenu")

find_program(WORTEL_WIXL wixl REQUIRED)
find_program(WORTEL_MSIBUILD msibuild REQUIRED)
find_program(WORTEL_FAKETIME faketime REQUIRED)

# wixl finds the files relative to the WiX source: both go to a directory of their own, the
# files with the time stamp that the cabinet records.
get_filename_component(output ${WORTEL_MSI_OUTPUT} ABSOLUTE)
get_filename_component(output_dir ${output} DIRECTORY)
set(work ${output}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/files ${output_dir})
file(COPY ${wxs} DESTINATION ${work})
foreach(file ${files})
  file(COPY ${WORTEL_MSI_FILES}/${file} DESTINATION ${work}/files)
  execute_process(COMMAND touch -d @${WORTEL_MSI_EPOCH} ${work}/files/${file}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(ENV{SOURCE_DATE_EPOCH} ${WORTEL_MSI_EPOCH})
string(TIMESTAMP made "%Y-%m-%d %H:%M:%S" UTC)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${WORTEL_FAKETIME} -f "${made}"
    ${WORTEL_WIXL} --arch ${WORTEL_MSI_ARCH} -o ${output}
    -D Version=${WORTEL_MSI_VERSION} -D "Title=wortel: square root by bisection"
    -D Staged=files ${defines}
    -D UpgradeCode=${upgrade_code} -D ProductCode=${product_code} -D PackageCode=${package_code}
    -D ProgramGuid=${program_guid} -D DocumentsGuid=${documents_guid}
    -D StartMenuGuid=${start_menu_guid}
    ${work}/wortel.wxs
  RESULT_VARIABLE failed)
if(NOT failed)
  execute_process(
    COMMAND ${WORTEL_MSIBUILD} ${output} -s "wortel ${WORTEL_MSI_VERSION}" "wortel developers"
      "${template}" "{${package_code}}"
    RESULT_VARIABLE failed)
endif()
file(REMOVE_RECURSE ${work})
if(failed)
  file(REMOVE ${output})
  message(FATAL_ERROR "msi.cmake: ${output} could not be made")
endif()
message(STATUS "made ${output}")
