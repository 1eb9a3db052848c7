# End to end: the command line generates January and March on a demo installation.
# Called with -DSIGA=<siga executable> -DPASTA=<work folder>
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
include("${CMAKE_CURRENT_LIST_DIR}/apoio.cmake")

executar(out rc "${SIGA}" demo "${PASTA}/demo")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga demo falhou (${rc}):\n${out}")
endif()

set(comum --instalacao "${PASTA}/demo" --nome "SECRETARIO DE TESTE" --cpf 52998224725
          --data-mandato 01/01/2009 --tipo-ato 1 --mostrar-todos)

# The files of every month (002, 013, 024-049, 050-067 that the layout produces): written with records.
set(mensais ContaCont Dotacao Patrimonio Frota Licitaca ConvLic PubLic ItemLic PartLic Cotacao
            AltOrc RecLanc2 APrevRec MovConta Concilia Empenho MovEmp LiqEmp PagEmp2 PagExtraorc
            Retencao PagRetencao NotaFisc
            FolhaPgt Contrato AdCont)
# The agreements, works inspectors and works (070-086).
list(APPEND mensais Convenio PartConv AdConv Fiscal Obra ObraFis ObraMed ObraContrato)
function(exige_registros pasta arq contexto)
  if(NOT EXISTS "${pasta}/${arq}.txt")
    message(FATAL_ERROR "${contexto} não gravou ${arq}.txt")
  endif()
  file(STRINGS "${pasta}/${arq}.txt" linhas)
  list(LENGTH linhas n)
  if(n LESS 3)
    message(FATAL_ERROR "${contexto}: ${arq}.txt sem registros de detalhe (${n} linhas)")
  endif()
  list(GET linhas 0 header)
  string(SUBSTRING "${header}" 0 1 tipo)
  if(NOT tipo STREQUAL "0")
    message(FATAL_ERROR "${contexto}: ${arq}.txt não começa pelo header: ${header}")
  endif()
endfunction()

# March first, before a January run stamps every budget line as inserted in January:
# every month's file has March's own data.
executar(out rc "${SIGA}" gerar ${comum} --unidade 1234 --mes 03 --saida "${PASTA}/mar-primeiro" --json)
if(NOT (rc EQUAL 0 OR rc EQUAL 1))
  message(FATAL_ERROR "siga gerar março (primeiro) falhou (${rc}):\n${out}")
endif()
foreach(arq ${mensais})
  exige_registros("${PASTA}/mar-primeiro" ${arq} "março")
endforeach()
# The end of the second stage: every month's files of 087 to 095 with records; the
# payables of 092 in January only: not written, not even listed, in March.
set(mensais_087_095 Regulariza Combustivel MovRestoPagar MovBancaria)
foreach(arq ${mensais_087_095})
  exige_registros("${PASTA}/mar-primeiro" ${arq} "março")
endforeach()
if(EXISTS "${PASTA}/mar-primeiro/RestoPagar.txt")
  message(FATAL_ERROR "março gravou RestoPagar.txt")
endif()
if(out MATCHES "\"arquivo\": \"RestoPagar\\.txt\"")
  message(FATAL_ERROR "março listou RestoPagar.txt:\n${out}")
endif()

# January: the initial files with records, Cargos.txt listed as not generated.
executar(out rc "${SIGA}" gerar ${comum} --unidade 1234 --mes 01 --saida "${PASTA}/jan" --json)
if(NOT (rc EQUAL 0 OR rc EQUAL 1))
  message(FATAL_ERROR "siga gerar janeiro falhou (${rc}):\n${out}")
endif()
foreach(arq ${mensais} ProgramaPPA IndProg Orgao UnidOrca Programa ProjAtv
            EspRec EspDesp Fonte PrevRec Processo_LDO MetasFisicas RiscosFiscais
            RenunciaReceita MetasAnuais MetasArrecada CronoDesemb)
  exige_registros("${PASTA}/jan" ${arq} "janeiro")
endforeach()
exige("${out}" "\"arquivo\": \"Cargos.txt\", \"rotulo\": \"001. CARGOS\", \"status\": \"4\"" "janeiro")
exige("${out}" "\"unidade\": \"1234\"" "janeiro")
# Files this layout version never produces are listed as not generated.
foreach(nunca LimiteCred AlienacaoBEM Aplicacao_Alienacao EmpreSubvem CPartLic Dispensa
              Diaria DocDiver Processo CertCont CertAditivo ResCont TermoCont DotCont
              DivFunda MovDivid DotConv Bolsa Concurso Area Pessoal BenefPen ProvApo ContrataMdo)
  string(REGEX MATCH "\"arquivo\": \"${nunca}\\.txt\"[^}]*\"status\": \"4\"" achado "${out}")
  if(NOT achado)
    message(FATAL_ERROR "janeiro não listou ${nunca}.txt como não gerado:\n${out}")
  endif()
endforeach()
foreach(arq ${mensais_087_095} RestoPagar)
  exige_registros("${PASTA}/jan" ${arq} "janeiro")
endforeach()
foreach(nunca Termoparc Prorrogparc Salarioeduc FaixaSalario Publicidade Executpubli PublicidEmp ExecPublEmp)
  string(REGEX MATCH "\"arquivo\": \"${nunca}\\.txt\"[^}]*\"status\": \"4\"" achado "${out}")
  if(NOT achado)
    message(FATAL_ERROR "janeiro não listou ${nunca}.txt como não gerado:\n${out}")
  endif()
  if(EXISTS "${PASTA}/jan/${nunca}.txt")
    message(FATAL_ERROR "janeiro gravou ${nunca}.txt")
  endif()
endforeach()
file(GLOB temporarios "${PASTA}/jan/*.tmp")
if(temporarios)
  message(FATAL_ERROR "arquivos temporários deixados: ${temporarios}")
endif()
if(NOT EXISTS "${PASTA}/demo/LOG_ERROS.XML")
  message(FATAL_ERROR "LOG_ERROS.XML não foi gravado na pasta da instalação")
endif()

# March, the screen's remembered inputs filling what is not given: none of 003 to 008.
executar(out rc "${SIGA}" gerar --instalacao "${PASTA}/demo" --mes 03 --saida "${PASTA}/mar")
if(NOT (rc EQUAL 0 OR rc EQUAL 1))
  message(FATAL_ERROR "siga gerar março falhou (${rc}):\n${out}")
endif()
foreach(arq ProgramaPPA IndProg Orgao UnidOrca Programa ProjAtv EspRec EspDesp Fonte PrevRec
            Processo_LDO MetasFisicas RiscosFiscais RenunciaReceita MetasAnuais MetasArrecada CronoDesemb
            EmpreSubvem CPartLic Dispensa
            Diaria DocDiver Processo CertCont CertAditivo ResCont TermoCont DotCont)
  if(EXISTS "${PASTA}/mar/${arq}.txt")
    message(FATAL_ERROR "março gravou ${arq}.txt")
  endif()
endforeach()

exige("${out}" "Arquivo Gerado" "março")
exige("${out}" "LOG_ERROS.XML" "março")

# What was generated passes the check before sending, with the unit, year and month of each run.
foreach(caso "jan;01" "mar;03" "mar-primeiro;03")
  list(GET caso 0 pasta)
  list(GET caso 1 mes)
  executar(out rc "${SIGA}" validar "${PASTA}/${pasta}" --unidade 1234 --ano 2012 --mes ${mes})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "siga validar ${pasta} deveria sair com 0 (${rc}):\n${out}")
  endif()
  exige("${out}" "nenhum problema" "validar ${pasta}")
endforeach()
executar(out rc "${SIGA}" validar "${PASTA}/jan" --json)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga validar --json deveria sair com 0 (${rc}):\n${out}")
endif()
exige("${out}" "\"resultado\": \"ok\"" "validar --json")
# A copy of March with Empenho.txt saved with LF only, and of another month: exit 1, each told.
file(COPY "${PASTA}/mar/" DESTINATION "${PASTA}/mar-editado")
file(READ "${PASTA}/mar-editado/Empenho.txt" empenho)
string(REPLACE "\r\n" "\n" empenho "${empenho}")
file(WRITE "${PASTA}/mar-editado/Empenho.txt" "${empenho}")
executar(out rc "${SIGA}" validar "${PASTA}/mar-editado" --mes 04)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "siga validar de arquivo só com LF deveria sair com 1 (${rc}):\n${out}")
endif()
exige("${out}" "Empenho.txt:1:" "validar LF")
exige("${out}" "Fim de Linha: linha terminada só com LF" "validar LF")
exige("${out}" "Competência: é 201203, mas a pasta é do mês 04" "validar mês")
# A folder that cannot be read: exit 2 with the reason.
executar(out rc "${SIGA}" validar "${PASTA}/nao-existe")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "siga validar de pasta inexistente deveria sair com 2 (${rc}):\n${out}")
endif()
exige("${out}" "não existe" "validar pasta inexistente")

# A managing unit that is not a number is refused before anything is written.
executar(out rc "${SIGA}" gerar ${comum} --mes 01 --unidade "1234 OR 1=1" --saida "${PASTA}/recusa")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "unidade inválida deveria sair com 2 (${rc}):\n${out}")
endif()
if(EXISTS "${PASTA}/recusa")
  file(GLOB gravados "${PASTA}/recusa/*")
  if(gravados)
    message(FATAL_ERROR "a geração recusada gravou arquivos: ${gravados}")
  endif()
endif()

# A month outside 01..12 is refused.
executar(out rc "${SIGA}" gerar ${comum} --unidade 1234 --mes 13 --saida "${PASTA}/recusa")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "mês 13 deveria sair com 2 (${rc}):\n${out}")
endif()
exige("${out}" "Mês inválido" "mês 13")

# A mandate date that is no date, or an act type outside the list, is refused before
# anything is written; the records would carry the date as given.
set(sem_data --instalacao "${PASTA}/demo" --nome "SECRETARIO DE TESTE" --cpf 52998224725 --unidade 1234
             --mes 01 --saida "${PASTA}/recusa_data")
foreach(caso "--tipo-ato;1;--data-mandato;31/02/2012;Data de início do mandato inválida: \"31/02/2012\""
             "--tipo-ato;1;--data-mandato;1/1/2009;Data de início do mandato inválida: \"1/1/2009\""
             "--data-mandato;01/01/2009;--tipo-ato;5;Tipo de ato inválido: \"5\"")
  list(SUBLIST caso 0 4 opcoes)
  list(GET caso 4 esperado)
  executar(out rc "${SIGA}" gerar ${sem_data} ${opcoes})
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${opcoes} deveria sair com 2 (${rc}):\n${out}")
  endif()
  exige("${out}" "${esperado}" "${opcoes}")
  if(EXISTS "${PASTA}/recusa_data")
    message(FATAL_ERROR "${opcoes}: a geração recusada criou a pasta de saída")
  endif()
endforeach()
