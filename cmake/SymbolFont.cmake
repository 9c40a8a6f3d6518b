# The icon font the symbols are drawn from: the distribution's Material Icons, embedded at build
# time from its installed package (scripts/deps.sh installs it), with its code points. The
# package ships them as a Sass map; they are written out here as "name codepoint" lines.

set(QUILLMARSH_SYMBOL_FONT /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(QUILLMARSH_SYMBOL_CODEPOINTS /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)
foreach(file ${QUILLMARSH_SYMBOL_FONT} ${QUILLMARSH_SYMBOL_CODEPOINTS})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The symbols' icon font is missing (${file}): install the Debian package "
                        "fonts-material-design-icons-iconfont (scripts/deps.sh lists it).")
  endif()
endforeach()

set(QUILLMARSH_SYMBOL_FONT_DIR ${CMAKE_BINARY_DIR}/symbolfont)
configure_file(${QUILLMARSH_SYMBOL_FONT} ${QUILLMARSH_SYMBOL_FONT_DIR}/MaterialIcons-Regular.ttf COPYONLY)

file(STRINGS ${QUILLMARSH_SYMBOL_CODEPOINTS} entries REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?$")
list(LENGTH entries count)
if(count LESS 1000)
  message(FATAL_ERROR "No code points found in ${QUILLMARSH_SYMBOL_CODEPOINTS}: the package's layout changed.")
endif()
set(codepoints "")
foreach(entry ${entries})
  string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+),?$" "\\1 \\2\n" line "${entry}")
  string(APPEND codepoints "${line}")
endforeach()
file(CONFIGURE OUTPUT ${QUILLMARSH_SYMBOL_FONT_DIR}/codepoints CONTENT "${codepoints}" @ONLY)

file(CONFIGURE OUTPUT ${QUILLMARSH_SYMBOL_FONT_DIR}/symbolfont.qrc CONTENT [[<!DOCTYPE RCC>
<RCC version="1.0">
    <qresource prefix="/symbolfont">
        <file>MaterialIcons-Regular.ttf</file>
        <file>codepoints</file>
    </qresource>
</RCC>
]])
set(QUILLMARSH_SYMBOL_FONT_QRC ${QUILLMARSH_SYMBOL_FONT_DIR}/symbolfont.qrc)
# Reconfigure when the package is updated.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUILLMARSH_SYMBOL_FONT} ${QUILLMARSH_SYMBOL_CODEPOINTS})
