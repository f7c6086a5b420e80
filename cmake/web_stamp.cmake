# web_stamp.cmake - the page and its service worker, stamped with the build.
#
#   cmake -DDIR=build-web -DPAGE=src/platform/web/page -DFILES="a;b;..." -P web_stamp.cmake
#
# The version is a hash of every file the worker keeps (and of the page's
# and the worker's own text), so any change to any of them makes a new
# worker, which fetches the whole new set before it takes over.
foreach(v DIR PAGE FILES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "web_stamp.cmake needs -D${v}=...")
  endif()
endforeach()
set(sums "")
foreach(f ${FILES})
  if(NOT EXISTS ${DIR}/${f})
    message(FATAL_ERROR "the page's ${f} is missing from ${DIR}")
  endif()
  file(SHA256 ${DIR}/${f} h)
  string(APPEND sums "${f} ${h}\n")
endforeach()
file(READ ${PAGE}/index.html index)
file(READ ${PAGE}/sw.js worker)
string(APPEND sums "${index}${worker}")
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)

set(list "'./', 'index.html'")
foreach(f ${FILES})
  string(APPEND list ", '${f}'")
endforeach()
string(REPLACE "@TRYLINE_BUILD@" ${version} index "${index}")
string(REPLACE "@TRYLINE_BUILD@" ${version} worker "${worker}")
string(REPLACE "@TRYLINE_FILES@" "${list}" worker "${worker}")
# Written only when changed, so an unchanged build serves unchanged files.
foreach(pair "index.html;index" "sw.js;worker")
  list(GET pair 0 name)
  list(GET pair 1 var)
  set(old "")
  if(EXISTS ${DIR}/${name})
    file(READ ${DIR}/${name} old)
  endif()
  if(NOT old STREQUAL "${${var}}")
    file(WRITE ${DIR}/${name} "${${var}}")
  endif()
endforeach()
