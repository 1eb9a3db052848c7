# siga.exe under Wine, run as a user runs it: arguments with accents reach the program as
# the same characters, the output (redirected here, as to a file) is UTF-8, and a command
# that needs the database says where it looked for the Firebird client.
function(executar saida_var rc_var)
  execute_process(COMMAND ${WINE} ${SIGA} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${saida_var} "${out}${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()
function(exige texto esperado contexto)
  string(FIND "${texto}" "${esperado}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${contexto}: falta \"${esperado}\" em:\n${texto}")
  endif()
endfunction()

file(REMOVE_RECURSE "${TRABALHO}")
set(contas "${TRABALHO}/Prestação de Contas")
file(MAKE_DIRECTORY "${contas}/Março")

# The version comes from the executable's version resource, as the project declares it.
executar(saida rc --versao)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--versao saiu com ${rc}:\n${saida}")
endif()
string(STRIP "${saida}" saida)
if(NOT saida STREQUAL VERSAO)
  message(FATAL_ERROR "--versao: esperado \"${VERSAO}\", veio \"${saida}\"")
endif()

# The help is UTF-8 with its accents, as on Linux.
executar(saida rc gerar --help)
exige("${saida}" "Mês de referência, 01 a 12" "gerar --help")
exige("${saida}" "Código da Unidade Gestora" "gerar --help")

# A folder with accents as the argument of validar: the program opens that folder (an
# empty one: no court file in it) and names it back with the same characters.
executar(saida rc validar "${contas}/Março" --json)
exige("${saida}" "Prestação de Contas" "validar --json (pasta)")
exige("${saida}" "Março" "validar --json (pasta)")
exige("${saida}" "\"arquivos_verificados\": 0" "validar --json")
# A folder that does not exist is refused (exit 2), not taken as an empty one.
executar(saida rc validar "${contas}/Abril")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "validar de pasta inexistente saiu com ${rc}:\n${saida}")
endif()
exige("${saida}" "Abril" "validar de pasta inexistente")

# An installation folder with accents and no Firebird client anywhere: the connection is
# refused with the places looked in, the orla.ini "DLL" last, and exit 3.
file(WRITE "${contas}/orla.ini" "[ORLA]\r\nAno=2012\r\nCaminho_Base_Dados=${contas}/\r\nDLL=C:\\Firebird32\\gds32.dll\r\n")
executar(saida rc conexao --instalacao "${contas}")
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "conexao sem cliente do Firebird saiu com ${rc} (esperado 3):\n${saida}")
endif()
exige("${saida}" "fbclient.dll do Firebird 3, 64 bits" "conexao sem cliente")
exige("${saida}" "fbclient.dll no caminho de busca do sistema (não encontrado)" "conexao sem cliente")
exige("${saida}" "C:\\Firebird32\\gds32.dll (chave DLL do orla.ini" "conexao sem cliente")
get_filename_component(pasta_siga "${SIGA}" DIRECTORY)
get_filename_component(nome_pasta_siga "${pasta_siga}" NAME)
exige("${saida}" "${nome_pasta_siga}\\fbclient.dll (não encontrado)" "conexao sem cliente (ao lado do siga.exe)")
