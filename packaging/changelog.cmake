# CHANGELOG.md, read at configure time: its entries ("## VERSION (YYYY-MM-DD)"
# and the list under it) become the Debian changelog of the package and the
# releases of the AppStream entry.

# The day of the week of a date, as RFC 2822 writes it (Sakamoto's method).
function(shadowfog_weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# "Thu, 31 Dec 2026 00:00:00 +0000" for "2026-12-31".
function(shadowfog_rfc2822_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR "CHANGELOG.md: ${iso} is not a date of the form YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  shadowfog_weekday(${year} ${month} ${day} weekday)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR index "${month} - 1")
  list(GET months ${index} month_name)
  set(${out} "${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Reads `path`. Sets, in the caller's scope:
#   CHANGELOG_VERSIONS, CHANGELOG_DATES  the entries' versions and dates, newest first;
#   CHANGELOG_DEBIAN                     the Debian changelog of `package`, signed by
#                                        `maintainer` ("Name <address>").
function(shadowfog_read_changelog path package maintainer)
  # Lines as a list: semicolons, the list separator, are kept aside.
  file(READ ${path} text)
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(versions "")
  set(dates "")
  set(debian "")
  set(signature "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
      shadowfog_rfc2822_date(${CMAKE_MATCH_2} when)
      list(APPEND versions ${CMAKE_MATCH_1})
      list(APPEND dates ${CMAKE_MATCH_2})
      string(APPEND debian "${signature}${package} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
      set(signature "\n -- ${maintainer}  ${when}\n\n")
    elseif(versions AND line MATCHES "^- (.*)$")
      string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    elseif(versions AND line MATCHES "^  +(.*)$")
      string(APPEND debian "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(NOT versions)
    message(FATAL_ERROR "${path} has no entry of the form '## VERSION (YYYY-MM-DD)'")
  endif()
  string(REGEX REPLACE "\n\n$" "\n" signature "${signature}")
  set(CHANGELOG_VERSIONS "${versions}" PARENT_SCOPE)
  set(CHANGELOG_DATES "${dates}" PARENT_SCOPE)
  string(REPLACE "@SEMICOLON@" ";" debian "${debian}${signature}")
  set(CHANGELOG_DEBIAN "${debian}" PARENT_SCOPE)
endfunction()
