/*
 * Opens the screen that corrects a generation error. criarTelaCorrecao builds the relationship
 * screen named by correcao.tela under pai, then tries to make the grid row holding correcao.chave
 * current, using the column that holds that screen's key. The result owns the screen and records
 * whether the row was found. For Nenhuma no screen is built. The revenue screen first needs its
 * entity chosen and applied, and positioning is tried only after that.
 */
#include "app/correcao.h"

#include <QComboBox>
#include <QTableView>

#include "ui/posicionar_grade.h"
#include "relationships/ui/fonte.h"
#include "relationships/ui/m9.h"
#include "relationships/ui/plano_contas.h"
#include "relationships/ui/sigfis_entidade.h"

namespace siga::app {

using generation::TelaCorrecao;

TelaCorrecaoAberta criarTelaCorrecao(ui::Sessao& sessao, const generation::Correcao& correcao,
                                     std::optional<long long> empresa, bool manutencao, QWidget* pai) {
    TelaCorrecaoAberta r;
    switch (correcao.tela) {
        case TelaCorrecao::Fontes: {
            auto tela = std::make_unique<relationships::ui::TfrmFonte>(sessao, pai);
            r.posicionada = ui::posicionarGrade(tela->grade(), "FONCODIGO", correcao.chave);
            r.tela = std::move(tela);
            break;
        }
        case TelaCorrecao::PlanoContas: {
            auto tela = std::make_unique<relationships::ui::TfrmPlanoContas>(sessao, manutencao, pai);
            r.posicionada = ui::posicionarGrade(tela->grade(), "BALCO", correcao.chave);
            r.tela = std::move(tela);
            break;
        }
        case TelaCorrecao::Entidades: {
            auto tela = std::make_unique<relationships::ui::TfrmSIGFISEntidade>(sessao, pai);
            r.posicionada = ui::posicionarGrade(tela->grade(), "EMPRESA", correcao.chave);
            r.tela = std::move(tela);
            break;
        }
        case TelaCorrecao::Receita: {
            auto tela = std::make_unique<relationships::ui::TFM9>(sessao, pai);
            // The run's entity, as "Aplicar" would list it; "<CONSOLIDADO>" (no entity) lists all.
            QComboBox* cbo = tela->cboEntidade();
            // With an empresa, the match is the item whose data equals that id. Without one, it is
            // the item with no data, the consolidated entry.
            int indice = -1;
            for (int i = 0; i < cbo->count(); ++i) {
                const QVariant dado = cbo->itemData(i);
                if (empresa ? (dado.isValid() && dado.toLongLong() == *empresa) : !dado.isValid()) {
                    indice = i;
                    break;
                }
            }
            // If no item matches, aplicar is not called and the grid is not positioned.
            // posicionada keeps the value TelaCorrecaoAberta starts with, but the screen is still
            // returned.
            if (indice >= 0) {
                cbo->setCurrentIndex(indice);
                tela->aplicar();
                r.posicionada = ui::posicionarGrade(tela->grade(), "COD_TCE", correcao.chave);
            }
            r.tela = std::move(tela);
            break;
        }
        case TelaCorrecao::Nenhuma:
            break;
    }
    return r;
}

}  // namespace siga::app
