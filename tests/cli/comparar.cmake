# End to end: `siga comparar` on two real runs of a demo month, and on copies edited by hand
# (an amount changed, a record added, a file taken away, a header's time, a stray file).
# Called with -DSIGA=<siga executable> -DPASTA=<work folder>
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
include("${CMAKE_CURRENT_LIST_DIR}/apoio.cmake")

executar(out rc "${SIGA}" demo "${PASTA}/demo")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "siga demo falhou (${rc}):\n${out}")
endif()
set(comum --instalacao "${PASTA}/demo" --nome "SECRETARIO DE TESTE" --cpf 52998224725
          --data-mandato 01/01/2009 --tipo-ato 1 --unidade 1234 --mes 03)
foreach(pasta a b)
  executar(out rc "${SIGA}" gerar ${comum} --saida "${PASTA}/${pasta}")
  if(NOT (rc EQUAL 0 OR rc EQUAL 1))
    message(FATAL_ERROR "siga gerar (${pasta}) falhou (${rc}):\n${out}")
  endif()
endforeach()

function(comparar esperado contexto)
  executar(out rc "${SIGA}" comparar ${ARGN})
  if(NOT rc EQUAL ${esperado})
    message(FATAL_ERROR "${contexto}: saída ${rc}, esperada ${esperado}:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# Bytes of a file replaced at a 0-based offset (the files are Windows-1252: edited as hex).
function(troca arquivo posicao texto)
  file(READ "${arquivo}" hex HEX)
  string(HEX "${texto}" novo)
  string(LENGTH "${novo}" n)
  math(EXPR inicio "2 * ${posicao}")
  math(EXPR depois "${inicio} + ${n}")
  string(SUBSTRING "${hex}" 0 ${inicio} antes)
  string(SUBSTRING "${hex}" ${depois} -1 resto)
  gravar_hex("${arquivo}" "${antes}${novo}${resto}")
endfunction()
# The bytes a hex string spells, as a CMake string.
function(texto_de_hex hex saida)
  set(t "")
  string(LENGTH "${hex}" total)
  set(i 0)
  while(i LESS total)
    string(SUBSTRING "${hex}" ${i} 2 par)
    math(EXPR codigo "0x${par}")
    string(ASCII ${codigo} c)
    string(APPEND t "${c}")
    math(EXPR i "${i} + 2")
  endwhile()
  set(${saida} "${t}" PARENT_SCOPE)
endfunction()
# Writes the bytes a hex string spells (file(WRITE) takes no hex).
function(gravar_hex arquivo hex)
  texto_de_hex("${hex}" bytes)
  file(WRITE "${arquivo}" "${bytes}")
endfunction()

# Two runs of the same month: the headers' time aside, the same files.
comparar(0 "duas gerações" "${PASTA}/a" "${PASTA}/b")
exige("${out}" "nenhuma diferença" "duas gerações")
comparar(0 "a pasta contra ela mesma" "${PASTA}/a" "${PASTA}/a")

# Only the header's generation date and time: no difference.
file(COPY "${PASTA}/b/" DESTINATION "${PASTA}/hora")
troca("${PASTA}/hora/Empenho.txt" 16 "01/02/202723:59:59")
comparar(0 "data e hora do header" "${PASTA}/a" "${PASTA}/hora")

# Empenho.txt: header 162 + CR LF, records of 500 + CR LF; the third line starts at byte
# 666. Number of the commitment at 10-19, its amount at 91-106.
file(READ "${PASTA}/a/Empenho.txt" numero OFFSET 675 LIMIT 10 HEX)
texto_de_hex("${numero}" numero)
string(STRIP "${numero}" numero)
file(COPY "${PASTA}/a/" DESTINATION "${PASTA}/antes")
file(COPY "${PASTA}/b/" DESTINATION "${PASTA}/depois")
troca("${PASTA}/antes/Empenho.txt" 756 "0000000000100000")
troca("${PASTA}/depois/Empenho.txt" 756 "0000000000123456")
comparar(1 "valor alterado" "${PASTA}/antes" "${PASTA}/depois")
exige("${out}" "Empenho.txt: 0 incluídos, 0 removidos, 1 alterado" "valor alterado")
exige("${out}" "Número do Empenho ${numero} (A, linha 3; B, linha 3)" "valor alterado")
exige("${out}" "    Valor do Empenho: 1.000,00 -> 1.234,56\n" "valor alterado")
exige("${out}" "1 com diferenças (1 registro alterado)" "valor alterado")
comparar(1 "valor alterado, JSON" "${PASTA}/antes" "${PASTA}/depois" --json)
exige("${out}" "\"resultado\": \"com_diferencas\"" "JSON")
exige("${out}" "\"codigo_saida\": 1" "JSON")
exige("${out}" "{\"arquivo\": \"Empenho.txt\", \"numero\": 40, \"situacao\": \"diferente\"" "JSON")
exige("${out}" "\"campos\": [{\"campo\": \"Valor do Empenho\", \"antes\": \"1.000,00\", \"depois\": \"1.234,56\"}]" "JSON")

# Frota.txt, records of 150: a vehicle added after the first (line 3 starts at byte 316,
# the plate at 6-20); the records after it keep their places in the key.
file(READ "${PASTA}/depois/Frota.txt" hex HEX)
string(SUBSTRING "${hex}" 632 304 linha)
string(HEX "ZZZ9999        " placa)
string(SUBSTRING "${linha}" 0 10 ini)
string(SUBSTRING "${linha}" 40 -1 fim)
string(SUBSTRING "${hex}" 0 632 antes)
string(SUBSTRING "${hex}" 632 -1 resto)
gravar_hex("${PASTA}/depois/Frota.txt" "${antes}${ini}${placa}${fim}${resto}")
# And a file taken away from the folder after.
file(REMOVE "${PASTA}/depois/Fiscal.txt")
comparar(1 "registro incluído" "${PASTA}/antes" "${PASTA}/depois")
exige("${out}" "Frota.txt: 1 incluído, 0 removidos, 0 alterados\n  incluído: Placa ZZZ9999 (B, linha 3)\n"
      "registro incluído")
exige("${out}" "Fiscal.txt: só na pasta A" "arquivo só em A")

# Errors: a folder that does not exist, a file that is not a court file.
comparar(2 "pasta que não existe" "${PASTA}/a" "${PASTA}/nao-existe")
exige("${out}" "A pasta \"${PASTA}/nao-existe\" não existe." "pasta que não existe")
file(WRITE "${PASTA}/b/anotacoes.txt" "conferir o empenho 8\r\n")
comparar(2 "arquivo estranho" "${PASTA}/a" "${PASTA}/b")
exige("${out}" "anotacoes.txt\": nome de arquivo desconhecido" "arquivo estranho")
comparar(2 "arquivo estranho, JSON" "${PASTA}/a" "${PASTA}/b" --json)
exige("${out}" "\"resultado\": \"erro\"" "arquivo estranho, JSON")
