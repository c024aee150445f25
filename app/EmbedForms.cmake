# Writes OUTPUT, a C++ table of the form files FORMS ("|"-separated) by file name, each
# text as bytes so that no character of a form needs escaping.
string(REPLACE "|" ";" forms "${FORMS}")
set(arrays "")
set(entries "")
set(i 0)
foreach(form IN LISTS forms)
  get_filename_component(name ${form} NAME)
  file(READ ${form} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char form${i}[] = {${bytes}0};\n")
  string(APPEND entries "    {\"${name}\", {reinterpret_cast<const char*>(form${i}), ${size}}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Made by EmbedForms.cmake from the form files.
#include \"app/common/AppForms.h\"

namespace {
${arrays}}  // namespace

const std::vector<TEmbeddedForm>& EmbeddedForms()
{
    static const std::vector<TEmbeddedForm> forms = {
${entries}    };
    return forms;
}
")
