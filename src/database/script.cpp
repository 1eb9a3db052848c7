/*
 * Turns an isql-style script into statement texts and runs them in order. dividirScript walks the
 * text once, character by character. It skips comments, copies quoted texts whole and cuts at the
 * current terminator. novoTerminador recognises the SET TERM statements that change that
 * terminator.
 */
#include "database/script.h"

#include <cctype>

#include "database/conexao.h"
#include "format/funcoes.h"
#include "format/texto.h"

namespace siga::database {

namespace {

bool comecaSemCaixa(std::string_view s, std::string_view prefixo) {
    return s.size() >= prefixo.size() && format::igualSemCaixa(s.substr(0, prefixo.size()), prefixo);
}

// "SET TERM ^" -> "^"; empty when the statement is not a SET TERM.
std::string novoTerminador(const std::string& stmt) {
    if (!comecaSemCaixa(stmt, "SET")) return {};
    std::size_t i = 3;
    while (i < stmt.size() && std::isspace(static_cast<unsigned char>(stmt[i]))) ++i;
    if (!comecaSemCaixa(std::string_view(stmt).substr(i), "TERM")) return {};
    i += 4;
    // SET TERM ^ gives ^. SET TERMINAL x gives an empty result, because the letter after TERM is
    // not a space.
    if (i >= stmt.size() || !std::isspace(static_cast<unsigned char>(stmt[i]))) return {};
    return std::string(format::apara(std::string_view(stmt).substr(i)));
}

}  // namespace

std::vector<std::string> dividirScript(std::string_view s) {
    std::vector<std::string> saida;
    std::string terminador = ";";
    std::string atual;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // A line comment is dropped up to, but not including, the newline; the newline is then
        // copied as ordinary text.
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            std::size_t fim = s.find("*/", i + 2);
            i = (fim == std::string_view::npos) ? s.size() : fim + 2;
            // A block comment becomes one space, so the words on either side stay apart. An
            // unclosed block comment runs to the end of the text.
            atual += ' ';
            continue;
        }
        if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == c) {
                    // A doubled quote inside a quoted text is part of that text. An unclosed quote
                    // runs to the end, and a terminator inside quotes never ends a statement.
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            std::size_t fim = j < s.size() ? j + 1 : s.size();
            atual.append(s.substr(i, fim - i));
            i = fim;
            continue;
        }
        if (s.compare(i, terminador.size(), terminador) == 0) {
            std::string stmt = std::string(format::apara(atual));
            atual.clear();
            i += terminador.size();
            if (stmt.empty()) continue;
            // SET TERM ^ ; ends with the old terminator and yields ^, which then ends statements.
            // In SET TERM ^ ; CREATE PROCEDURE P AS BEGIN x; END^ SET TERM ; ^ the only statement
            // is the CREATE PROCEDURE text, with its inner semicolon kept.
            std::string novo = novoTerminador(stmt);
            if (!novo.empty())
                terminador = novo;
            else
                saida.push_back(stmt);
            continue;
        }
        atual += c;
        ++i;
    }
    std::string resto = std::string(format::apara(atual));
    // Text after the last terminator still counts as a statement, unless it is a SET TERM.
    if (!resto.empty() && novoTerminador(resto).empty()) saida.push_back(resto);
    return saida;
}

void executarScript(Conexao& c, std::string_view script) {
    for (const std::string& stmt : dividirScript(script)) {
        Transacao t(c);
        t.executar(stmt);
        t.commit();
    }
}

}  // namespace siga::database
