// Files 024 to 099. The layout never produces some of them (their steps only leave a
// status row); the others are not written by this build yet: their rows say so. Each
// moves to the layouts file of its group, as one block, when its code is written.
#include "generation/layouts/layouts.h"
#include "generation/layouts/layouts_comum.h"

namespace siga::generation::layouts {

namespace {

Passo aindaNaoGerado(int numero, const char* rotulo, const char* nomeArquivo, const char* tag, bool inicial) {
    Passo p;
    p.numero = numero;
    p.rotulo = rotulo;
    p.nomeArquivo = nomeArquivo;
    p.tag = tag;
    p.tipo = TipoPasso::NaoDisponivel;
    p.inicial = inicial;
    return p;
}

}  // namespace

std::vector<Passo> passos_024_099() {
    return {
        aindaNaoGerado(50, "050. FOLHA DE PAGAMENTO", "FolhaPgt.txt", "FolhaPgt", SEMPRE),
        naoProduzido(51, "051. DIÁRIAS DE EMPENHO", "Diaria.txt", SEMPRE),
        naoProduzido(52, "052. EMPENHOS DIVERSOS", "DocDiver.txt", SEMPRE),
        naoProduzido(53, "053. PROCESSOS DE PAGAMENTO", "Processo.txt", SEMPRE),
        aindaNaoGerado(61, "061. CONTRATOS", "Contrato.txt", "Contrato", SEMPRE),
        naoProduzido(62, "062. CERTIDÃO DE CONTRATO", "CertCont.txt", SEMPRE),
        aindaNaoGerado(63, "063. ADITIVO DE CONTRATO", "AdCont.txt", "AdCont", SEMPRE),
        naoProduzido(64, "064. CERTIDÃO DE ADITIVOS", "CertAditivo.txt", SEMPRE),
        naoProduzido(65, "065. RESCISÃO DE CONTRATO", "ResCont.txt", SEMPRE),
        naoProduzido(66, "066. TERMO DE CESSÃO DE DIREITO", "TermoCont.txt", SEMPRE),
        naoProduzido(67, "067. DOTAÇÃO DE CONTRATO", "DotCont.txt", SEMPRE),
    };
}

}  // namespace siga::generation::layouts
