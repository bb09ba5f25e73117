# The curses program is hardened as Debian builds its packages: a
# position-independent executable, full RELRO with immediate binding, the
# strong stack protector and _FORTIFY_SOURCE=2, so that hardening-check passes
# on the installed binary. Debian's newer releases add stack-clash and
# control-flow protection: both come along where the compiler has them for
# this processor. (Every object of the game carries the control-flow mark;
# the linker marks the binary only when the C runtime's start files carry
# it too, which Debian 12's do not, so there hardening-check finds no mark.
# The install tests check both.) Not under
# the sanitizers, which bring checks of their own; _FORTIFY_SOURCE only where
# the build optimises, as it needs.
if(NOT VOLTARA_SANITIZE)
  include(CheckPIESupported)
  include(CheckCXXCompilerFlag)
  check_pie_supported()
  set(voltara_hardening -fstack-protector-strong)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VOLTARA_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      list(APPEND voltara_hardening ${flag})
    endif()
  endforeach()
  foreach(target voltara_game voltara_terminal voltara)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE ${voltara_hardening}
      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endforeach()
  target_link_options(voltara PRIVATE -Wl,-z,relro -Wl,-z,now)
endif()
