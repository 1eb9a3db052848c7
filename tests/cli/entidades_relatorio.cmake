# End to end: `siga entidades` lists and sets the entities' court codes, and the error
# report is written as PDF by `siga gerar --relatorio` and `siga relatorio-erros`.
# Called with -DSIGA=<siga executable> -DPASTA=<work folder>
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
include("${CMAKE_CURRENT_LIST_DIR}/apoio.cmake")

executar(out rc "${SIGA}" demo "${PASTA}/demo")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga demo falhou (${rc}):\n${out}")
endif()
set(inst --instalacao "${PASTA}/demo")

executar(out rc "${SIGA}" entidades ${inst})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga entidades falhou (${rc}):\n${out}")
endif()
exige("${out}" "EMPRESA\tNOME\tCODAUDESP\n" "lista")
exige("${out}" "\n1\tPREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL\t1234\n" "lista")
exige("${out}" "\n4\tINSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE SANTA LUZIA DO SUL\t\n" "lista")

# Setting two codes, one of them cleared.
executar(out rc "${SIGA}" entidades ${inst} --definir 4=1237 3=)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga entidades --definir falhou (${rc}):\n${out}")
endif()
exige("${out}" "Alteração Salva Com Sucesso!" "definir")
executar(out rc "${SIGA}" entidades ${inst})
exige("${out}" "\n4\tINSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE SANTA LUZIA DO SUL\t1237\n" "depois de definir")
exige("${out}" "\n3\tFUNDO MUNICIPAL DE SAÚDE DE SANTA LUZIA DO SUL\t\n" "depois de definir")

# A code that is not a number, or an unknown entity: refused, nothing saved.
executar(out rc "${SIGA}" entidades ${inst} --definir 1=999 4=12a)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "código inválido deveria sair com 2 (${rc}):\n${out}")
endif()
exige("${out}" "O Código SIGA deve ter só dígitos" "código inválido")
executar(out rc "${SIGA}" entidades ${inst} --definir 99=1)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "entidade inexistente deveria sair com 2 (${rc}):\n${out}")
endif()
exige("${out}" "Entidade contábil 99 não encontrada." "entidade inexistente")
executar(out rc "${SIGA}" entidades ${inst})
exige("${out}" "\n1\tPREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL\t1234\n" "nada gravado")
exige("${out}" "\t1237\n" "nada gravado")

# No log yet: no report.
executar(out rc "${SIGA}" relatorio-erros ${inst} "${PASTA}/antes.pdf")
if(NOT rc EQUAL 2 OR EXISTS "${PASTA}/antes.pdf")
  message(FATAL_ERROR "relatorio-erros sem log deveria sair com 2 sem gravar (${rc}):\n${out}")
endif()

# The run writes its report; the last log gives the same report later.
executar(out rc "${SIGA}" gerar ${inst} --mes 01 --unidade 1234 --nome "SECRETARIO DE TESTE" --cpf 52998224725
         --saida "${PASTA}/jan" --relatorio "${PASTA}/relatorio.pdf")
if(NOT (rc EQUAL 0 OR rc EQUAL 1))
  message(FATAL_ERROR "siga gerar --relatorio falhou (${rc}):\n${out}")
endif()
exige("${out}" "Relatório de erros: ${PASTA}/relatorio.pdf" "gerar --relatorio")
executar(out rc "${SIGA}" relatorio-erros ${inst} "${PASTA}/ultimo.pdf")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga relatorio-erros falhou (${rc}):\n${out}")
endif()
foreach(pdf relatorio ultimo)
  file(READ "${PASTA}/${pdf}.pdf" inicio LIMIT 16)
  string(SUBSTRING "${inicio}" 0 5 inicio)
  if(NOT inicio STREQUAL "%PDF-")
    message(FATAL_ERROR "${pdf}.pdf não é um PDF")
  endif()
endforeach()
