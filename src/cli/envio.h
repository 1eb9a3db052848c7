#pragma once
// `siga envio`: the send dates (DT_INSERIR) from the command line.
//   siga envio programa|acao|unidade|ficha CODIGO --referencia MM.AAAA
//     as "Executar" of "Acerta Informações Gerais para Importação";
//   siga envio contas-correntes [--entidade N] [--data DD/MM/AAAA]
//     lists the bank and cash accounts, or gives them all the date ("Alterar Todas" and
//     "&Salvar");
//   siga envio elenco [--conta PREFIXO] [--data-maior-que DD/MM/AAAA] [--corrigir-datas]
//     [--data DD/MM/AAAA]
//     the same for the local chart, with its filter and "Corrigir Datas".
#include <optional>
#include <string>

namespace siga::cli {

struct OpcoesEnvio {
    std::string instalacao;
    std::string tipo;    // programa, acao, unidade, ficha, contas-correntes, elenco
    std::string codigo;
    std::string referencia;
    std::string data;
    std::optional<long long> entidade;
    std::string conta;
    std::string dataMaiorQue;
    bool corrigirDatas = false;
};

// 0 done (or listed); 2 refused, with the screen's message; 3 the database could not be
// reached.
int comandoEnvio(const OpcoesEnvio& op);

}  // namespace siga::cli
