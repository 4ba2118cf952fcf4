# Quoted includes name a header from an include root ("player/Player.h"). The compiler looks a quoted
# include up beside the including file first, where no layer's root governs, so a path that climbs
# out of that folder ("../shell/Load.h") or starts at the file system's root could reach a higher
# layer. This refuses both. Run at configure (included, STORIES_SOURCE_ROOT set) and as a test
# (cmake -DSTORIES_SOURCE_ROOT=... -P).
file(GLOB_RECURSE stories_checked_files ${STORIES_SOURCE_ROOT}/*.h ${STORIES_SOURCE_ROOT}/*.cpp)
set(stories_escapes)
foreach(file IN LISTS stories_checked_files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*\\.\\.|/)")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH relative ${STORIES_SOURCE_ROOT} ${file})
    string(STRIP "${line}" line)
    list(APPEND stories_escapes "  src/${relative}: ${line}")
  endforeach()
endforeach()
if(stories_escapes)
  list(JOIN stories_escapes "\n" stories_escapes)
  message(FATAL_ERROR "Includes must name a header from its layer's root (\"player/Player.h\"), not a path "
                      "relative to the including file:\n${stories_escapes}")
endif()
