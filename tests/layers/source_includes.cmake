# What the layer checks read of a source tree (included by them).

# The headers and sources under `source_dir`, as paths relative to it, sorted.
function(source_files source_dir out)
  if(NOT IS_DIRECTORY "${source_dir}")
    message(FATAL_ERROR "no source folder ${source_dir}")
  endif()
  file(GLOB_RECURSE sources RELATIVE "${source_dir}" "${source_dir}/*.h" "${source_dir}/*.cpp"
    "${source_dir}/*.h.in")
  list(SORT sources)
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# The project's own includes ("...") of `source`, as paths under `source_dir`: a name found beside
# the including file is read from there, as the compiler does.
function(project_includes source_dir source out)
  get_filename_component(folder "${source}" DIRECTORY)
  file(STRINGS "${source_dir}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(result "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    if(NOT folder STREQUAL "" AND EXISTS "${source_dir}/${folder}/${included}")
      set(included "${folder}/${included}")
    endif()
    list(APPEND result "${included}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
