# End to end: the command line builds a demo installation and lists its entities.
# Called with -DSIGA=<siga executable> -DPASTA=<work folder>
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
include("${CMAKE_CURRENT_LIST_DIR}/apoio.cmake")

executar(out rc "${SIGA}" demo "${PASTA}/demo")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga demo falhou (${rc}):\n${out}")
endif()

executar(out rc "${SIGA}" conexao --instalacao "${PASTA}/demo")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga conexao falhou (${rc}):\n${out}")
endif()
foreach(esperado
    "1\tPREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL\t1234"
    "\t1235\n"
    "\t1236\n")
  string(FIND "${out}" "${esperado}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "siga conexao não listou \"${esperado}\":\n${out}")
  endif()
endforeach()

# The demo's indexes were made on empty tables: the check says so, the refresh mends it,
# and the check is quiet afterwards.
exige("${out}" "índices têm estatísticas de quando as tabelas estavam vazias" "siga conexao na demonstração")
exige("${out}" "siga conexao --atualizar-estatisticas" "siga conexao na demonstração")
executar(out rc "${SIGA}" conexao --instalacao "${PASTA}/demo" --atualizar-estatisticas)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga conexao --atualizar-estatisticas falhou (${rc}):\n${out}")
endif()
exige("${out}" "Estatísticas atualizadas: " "siga conexao --atualizar-estatisticas")
executar(out rc "${SIGA}" conexao --instalacao "${PASTA}/demo")
string(FIND "${out}" "Aviso:" pos)
if(NOT pos EQUAL -1 OR NOT rc EQUAL 0)
  message(FATAL_ERROR "siga conexao ainda avisa depois de atualizar as estatísticas (${rc}):\n${out}")
endif()

# Same seed, same installation: the court tables and annexes are the same bytes.
executar(out rc "${SIGA}" demo "${PASTA}/demo2")
foreach(arq TABDEF/PLANO_CONTAS_2012_BA.XML TABDEF/ESP_RECEITA_2012_BA.XML TABDEF/ESP_DESPESA_2012_BA.XML
            TABDEF/FONTE_RECURSO_2012_BA.XML ARQ2012/LDORISCO.XML ARQ2012/LDORENUNCIA.XML ARQ2012/LDOMETAS.XML orla.ini)
  file(READ "${PASTA}/demo/${arq}" a)
  file(READ "${PASTA}/demo2/${arq}" b)
  string(REPLACE "demo2" "demo" b "${b}")
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "A demonstração não é determinística: ${arq} difere")
  endif()
endforeach()

# A folder that holds something else is never wiped.
file(MAKE_DIRECTORY "${PASTA}/alheia")
file(WRITE "${PASTA}/alheia/importante.txt" "dados do usuário")
executar(out rc "${SIGA}" demo "${PASTA}/alheia")
if(rc EQUAL 0 OR NOT EXISTS "${PASTA}/alheia/importante.txt")
  message(FATAL_ERROR "siga demo apagou uma pasta que não era de demonstração:\n${out}")
endif()

# A scale outside 1..2499 is refused with the reason, before any folder is made.
foreach(caso "0|a partir de 1" "2500|vai até 2499")
  string(REPLACE "|" ";" caso "${caso}")
  list(GET caso 0 escala)
  list(GET caso 1 esperado)
  executar(out rc "${SIGA}" demo "${PASTA}/escala-${escala}" --escala ${escala})
  if(NOT rc EQUAL 2 OR EXISTS "${PASTA}/escala-${escala}")
    message(FATAL_ERROR "siga demo --escala ${escala} deveria ser recusado sem criar a pasta (${rc}):\n${out}")
  endif()
  exige("${out}" "${esperado}" "siga demo --escala ${escala}")
endforeach()

# Without orla.ini: a clear message naming the file and a non-zero status.
executar(out rc "${SIGA}" conexao --instalacao "${PASTA}/alheia")
if(rc EQUAL 0)
  message(FATAL_ERROR "siga conexao sem orla.ini deveria falhar:\n${out}")
endif()
string(FIND "${out}" "orla.ini" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "a mensagem não cita o orla.ini:\n${out}")
endif()

# orla.ini pointing at an exercise without a database: the start-up message.
file(WRITE "${PASTA}/alheia/orla.ini" "[ORLA]\r\nAno=2013\r\nCaminho_Base_Dados=${PASTA}/demo/\r\n")
executar(out rc "${SIGA}" conexao --instalacao "${PASTA}/alheia")
string(FIND "${out}" "Base de Dados do sistema não encontrada !!! O Sistema será finalizado." pos)
if(rc EQUAL 0 OR pos EQUAL -1)
  message(FATAL_ERROR "sem a base do exercício, siga conexao deveria dar a mensagem de início (${rc}):\n${out}")
endif()

file(REMOVE_RECURSE "${PASTA}")
