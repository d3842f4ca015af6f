# The warnings every target of the project is built with, as one interface target that each
# target links privately. They are errors only when QUORVELL_WARNINGS_AS_ERRORS is on (test.sh,
# the CI and developer builds), so that a user's build with another compiler release is never
# stopped by a new warning.
add_library(quorvell_warnings INTERFACE)
target_compile_options(quorvell_warnings INTERFACE -Wall -Wextra)
if(QUORVELL_WARNINGS_AS_ERRORS)
  target_compile_options(quorvell_warnings INTERFACE -Werror)
endif()
