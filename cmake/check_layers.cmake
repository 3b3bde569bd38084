# Reads every #include "..." of each layer's folder and fails on one that
# reaches a layer the folder may not use. The layers, each using only
# itself and the layers after its name:
#
#   cmdline     zor-cli/src/cmdline     -
#   completion  zor-cli/src/completion  cmdline
#   repoweave   repoweave/src/lib       cmdline, repoweave_version.hpp
#   cli         zor-cli/src/cli         cmdline, repoweave, zor_version.hpp
#   entry       zor-cli/src/*.?pp       every layer
#
#   cmake -DSOURCE_DIR=... -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)

# The layer that an included path reaches, into `out`.
function(layer_of out path)
  if(path MATCHES "^cmdline/")
    set(layer cmdline)
  elseif(path MATCHES "^completion/")
    set(layer completion)
  elseif(path MATCHES "^lib/" OR path STREQUAL "repoweave_version.hpp")
    set(layer repoweave)
  elseif(path MATCHES "^cli/" OR path STREQUAL "zor_version.hpp")
    set(layer cli)
  elseif(EXISTS "${SOURCE_DIR}/zor-cli/src/${path}")
    set(layer entry)
  else()
    set(layer unknown)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

set(allowed_cmdline cmdline)
set(allowed_completion completion cmdline)
set(allowed_repoweave repoweave cmdline)
set(allowed_cli cli cmdline repoweave)
set(allowed_entry entry cli completion repoweave cmdline)

set(files_cmdline zor-cli/src/cmdline/*.cpp zor-cli/src/cmdline/*.hpp)
set(files_completion zor-cli/src/completion/*.cpp zor-cli/src/completion/*.hpp)
set(files_repoweave repoweave/src/lib/*.cpp repoweave/src/lib/*.hpp)
set(files_cli zor-cli/src/cli/*.cpp zor-cli/src/cli/*.hpp)
set(files_entry zor-cli/src/*.cpp zor-cli/src/*.hpp)

set(faults "")
set(count 0)
foreach(layer cmdline completion repoweave cli entry)
  set(files "")
  foreach(pattern ${files_${layer}})
    file(GLOB matched RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${pattern}")
    list(APPEND files ${matched})
  endforeach()
  if(NOT files)
    string(APPEND faults "\n  no files found for the layer ${layer}")
  endif()
  foreach(file ${files})
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
      layer_of(reached "${path}")
      math(EXPR count "${count} + 1")
      if(NOT reached IN_LIST allowed_${layer})
        string(APPEND faults "\n  ${file}: \"${path}\" reaches ${reached}, which ${layer} may not use")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes across layers:${faults}")
endif()
message(STATUS "${count} includes, each within the layers its folder may use")
