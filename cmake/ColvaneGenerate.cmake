# colvane_generate(TARGET <target> DEFINITION <csv> [TOOL vcl|mfc] [INI_FUNCTION standard|vcl]
#                  [TEMPLATES classic|mended] [CLASS <name>] [OUTPUT_DIR <dir>] [VALIDATE <ini>])
#
# Generates <OUTPUT_DIR>/<class>.h and .cpp from the definition with colvane-gen, again whenever
# the definition or colvane-gen changes, and adds both to <target>. VALIDATE checks an INI file
# the project ships against the definition, as the class of that flavour reads it, whenever
# either changes: a value the class would not read as its type fails the build, other findings
# are printed as warnings. TEMPLATES mended gives a
# class that compiles and reads back what it saves; classic (the default) is the window's output.
# The generated code is VCL or MFC code, so it is added as HEADER_FILE_ONLY: the target depends
# on it without compiling it.
# Outputs whose content would not change keep their times (--if-changed), so nothing that
# includes them recompiles. colvane-gen is the cache variable COLVANE_GEN_EXECUTABLE when set,
# else the target Colvane::colvane-gen (find_package(Colvane), or this project's own build),
# else the one on the PATH.

set(COLVANE_GEN_EXECUTABLE "" CACHE FILEPATH "The colvane-gen program that colvane_generate runs")

# ARG_<name> takes its default when not given; any value but the two named is refused.
macro(_colvane_generate_choice name default other)
  if(NOT ARG_${name})
    set(ARG_${name} ${default})
  endif()
  if(NOT ARG_${name} MATCHES "^(${default}|${other})$")
    message(FATAL_ERROR "colvane_generate: ${name} must be ${default} or ${other}, not '${ARG_${name}}'")
  endif()
endmacro()

function(colvane_generate)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;DEFINITION;TOOL;INI_FUNCTION;TEMPLATES;CLASS;OUTPUT_DIR;VALIDATE" "")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "colvane_generate: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required TARGET DEFINITION)
    if(NOT ARG_${required})
      message(FATAL_ERROR "colvane_generate: ${required} is required")
    endif()
  endforeach()
  if(NOT TARGET ${ARG_TARGET})
    message(FATAL_ERROR "colvane_generate: '${ARG_TARGET}' is not a target")
  endif()
  _colvane_generate_choice(TOOL vcl mfc)
  _colvane_generate_choice(INI_FUNCTION standard vcl)
  _colvane_generate_choice(TEMPLATES classic mended)
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  get_filename_component(definition "${ARG_DEFINITION}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output_dir "${ARG_OUTPUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")

  set(program "${COLVANE_GEN_EXECUTABLE}")
  if(NOT program AND TARGET Colvane::colvane-gen)
    set(program "$<TARGET_FILE:Colvane::colvane-gen>")
  endif()
  if(NOT program)
    find_program(COLVANE_GEN_FOUND colvane-gen)
    set(program "${COLVANE_GEN_FOUND}")
  endif()
  if(NOT program)
    message(FATAL_ERROR "colvane_generate: set COLVANE_GEN_EXECUTABLE to the colvane-gen program")
  endif()

  # The output files are named after the class, as colvane-gen names the class: the definition's
  # file name less its last four bytes, unless CLASS is given.
  set(class_args "")
  if(ARG_CLASS)
    set(name "${ARG_CLASS}")
    set(class_args --class "${ARG_CLASS}")
  else()
    get_filename_component(file_name "${definition}" NAME)
    string(LENGTH "${file_name}" length)
    math(EXPR length "${length} - 4")
    if(length LESS_EQUAL 0)
      message(FATAL_ERROR "colvane_generate: '${file_name}' gives no class name; give CLASS")
    endif()
    string(SUBSTRING "${file_name}" 0 ${length} name)
  endif()

  set(base "${output_dir}/${name}")
  set(generated "${base}.h" "${base}.cpp")
  if(CMAKE_GENERATOR MATCHES "Ninja")
    # Ninja re-reads an output's time after the command (restat), so outputs that --if-changed
    # left alone stop the rebuild there; the depfile names the definition.
    set(rule OUTPUT ${generated} DEPFILE "${base}.d")
    set(depfile_args --depfile "${base}.d")
    set(stamp_command "")
    set(sources ${generated})
  else()
    # Other generators have no restat: an output left alone would look out of date for ever,
    # so a stamp records the run and the two files are its by-products.
    set(rule OUTPUT "${base}.stamp" BYPRODUCTS ${generated})
    set(depfile_args "")
    set(stamp_command COMMAND "${CMAKE_COMMAND}" -E touch "${base}.stamp")
    set(sources ${generated} "${base}.stamp")
  endif()

  file(MAKE_DIRECTORY "${output_dir}")
  add_custom_command(
    ${rule}
    COMMAND "${program}" --cpp --if-changed --tool ${ARG_TOOL} --ini-function ${ARG_INI_FUNCTION}
            --templates ${ARG_TEMPLATES} ${class_args}
            ${depfile_args} "${definition}" "${base}"
    ${stamp_command}
    DEPENDS "${definition}" "${program}"
    COMMENT "Generating ${name}.h and ${name}.cpp from ${ARG_DEFINITION}"
    VERBATIM)
  if(ARG_VALIDATE)
    # A stamp records a clean check, so that the check runs again only when an input changes.
    get_filename_component(ini "${ARG_VALIDATE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    add_custom_command(
      OUTPUT "${base}.validated"
      COMMAND "${program}" --validate --tool ${ARG_TOOL} --ini-function ${ARG_INI_FUNCTION}
              --templates ${ARG_TEMPLATES} "${definition}" "${ini}"
      COMMAND "${CMAKE_COMMAND}" -E touch "${base}.validated"
      DEPENDS "${definition}" "${ini}" "${program}"
      COMMENT "Validating ${ARG_VALIDATE} against ${ARG_DEFINITION}"
      VERBATIM)
    list(APPEND sources "${base}.validated")
  endif()
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY TRUE GENERATED TRUE)
  target_sources(${ARG_TARGET} PRIVATE ${sources})
endfunction()
