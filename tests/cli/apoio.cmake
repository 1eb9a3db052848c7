# What the end-to-end scripts share: running a command and looking for a text in its output.

# Runs the command given after the two variable names; the first gets stdout and stderr,
# the second the exit status.
function(executar saida_var rc_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${saida_var} "${out}${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

function(exige texto esperado contexto)
  string(FIND "${texto}" "${esperado}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${contexto}: falta \"${esperado}\" em:\n${texto}")
  endif()
endfunction()
