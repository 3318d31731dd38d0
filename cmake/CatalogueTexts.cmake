# The texts of the built picture catalogue that the game shows (its category
# names), as a translation template beside the one of the code:
#   cmake -DCATALOGUE=.../catalogue.json -DOUTPUT=.../catalogue.pot -P CatalogueTexts.cmake
file(READ ${CATALOGUE} index)
string(JSON count LENGTH "${index}" categories)
set(pot "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${index}" categories ${i} name)
    string(REPLACE "\\" "\\\\" name "${name}")
    string(REPLACE "\"" "\\\"" name "${name}")
    string(APPEND pot "\n#. A category of the picture library, on its tab.\n#: catalogue.json\nmsgid \"${name}\"\nmsgstr \"\"\n")
  endforeach()
endif()
file(WRITE ${OUTPUT}.new "${pot}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
