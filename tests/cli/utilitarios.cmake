# End to end: `siga importar-receitas` rebuilds the demo's court revenue table from the
# committed fixture spreadsheet and `siga gerar` then checks the revenue items against it;
# a damaged spreadsheet leaves the table as it was; `siga envio` sets send dates.
# Called with -DSIGA=<siga executable> -DPASTA=<work folder> -DFIXTURES=<spreadsheet folder>
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
include("${CMAKE_CURRENT_LIST_DIR}/apoio.cmake")

executar(out rc "${SIGA}" demo "${PASTA}/demo")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga demo falhou (${rc}):\n${out}")
endif()
set(inst --instalacao "${PASTA}/demo")
set(tabela "${PASTA}/demo/TABDEF/ESP_RECEITA_2012_BA.XML")

# A damaged spreadsheet: refused, the demo's table untouched.
file(READ "${tabela}" antes)
executar(out rc "${SIGA}" importar-receitas "${FIXTURES}/corrompida.xls" ${inst})
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "planilha danificada deveria sair com 2 (${rc}):\n${out}")
endif()
exige("${out}" "A tabela anterior foi mantida." "planilha danificada")
file(READ "${tabela}" depois)
if(NOT antes STREQUAL depois)
  message(FATAL_ERROR "a tabela mudou depois de uma importação que falhou")
endif()
executar(out rc "${SIGA}" importar-receitas "${FIXTURES}/receitas.xls" --saida "${PASTA}/nao_existe")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "pasta inexistente deveria sair com 2 (${rc}):\n${out}")
endif()

# The fixture goes to the installation's court tables folder (the default).
executar(out rc "${SIGA}" importar-receitas "${FIXTURES}/receitas.xls" ${inst})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga importar-receitas falhou (${rc}):\n${out}")
endif()
exige("${out}" "Arquivos Gerados Com Sucesso!" "importar-receitas")
exige("${out}" "ESP_RECEITA_2012_BA.XML: 6 linha(s)." "importar-receitas")
file(READ "${tabela}" nova)
exige("${nova}" "CODIGO=\"11130500\"" "tabela importada")
exige("${nova}" "CODIGO=\" 11120200 \"" "tabela importada")

# The run reads the new table: FUNDEB (17240100), absent from the spreadsheet, and IPTU,
# whose code there has spaces around it, are now invalid; ISS is still valid.
executar(out rc "${SIGA}" gerar ${inst} --mes 01 --unidade 1234 --nome "SECRETARIO DE TESTE" --cpf 52998224725
         --saida "${PASTA}/jan")
if(NOT (rc EQUAL 0 OR rc EQUAL 1))
  message(FATAL_ERROR "siga gerar falhou (${rc}):\n${out}")
endif()
file(READ "${PASTA}/demo/LOG_ERROS.XML" log)
exige("${log}" "ID=\"17240100\" ERRO=\"CODIGO INVALIDO\"" "log da geração")
exige("${log}" "ID=\"11120200\" ERRO=\"CODIGO INVALIDO\"" "log da geração")
string(FIND "${log}" "ID=\"11130500\" ERRO=\"CODIGO INVALIDO\"" pos)
if(NOT pos EQUAL -1)
  message(FATAL_ERROR "11130500 está na planilha e não deveria ser inválido")
endif()

# Send dates.
executar(out rc "${SIGA}" envio programa 0001 --referencia 03.2012 ${inst})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga envio programa falhou (${rc}):\n${out}")
endif()
exige("${out}" "Operação Efetuada Com Sucesso!" "envio programa")
executar(out rc "${SIGA}" envio ficha 12A --referencia 03.2012 ${inst})
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "ficha com letras deveria sair com 2 (${rc}):\n${out}")
endif()
exige("${out}" "A Ficha deve ter só dígitos" "ficha com letras")
executar(out rc "${SIGA}" envio contas-correntes --entidade 3 --data 01/05/2012 ${inst})
exige("${out}" "Informações Salvas Com Sucesso!" "envio contas-correntes")
executar(out rc "${SIGA}" envio contas-correntes --entidade 3 ${inst})
string(REGEX MATCHALL "\t3\t[^\n]*\n" linhas "${out}")
foreach(l ${linhas})
  exige("${l}" "01/05/2012" "contas correntes da entidade 3")
endforeach()
executar(out rc "${SIGA}" envio elenco --corrigir-datas --data-maior-que 31/12/2011 ${inst})
exige("${out}" "Foi Corrigido as Datas Anteriores à 31/01/2012" "envio elenco --corrigir-datas")
exige("${out}" "11110101\tCAIXA\tD\t01/01/2012" "envio elenco --corrigir-datas")
