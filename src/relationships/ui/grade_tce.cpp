/*
 * These grid helpers share a delegate and a table reader. The delegate recolours the selected cell
 * from the model's selection roles, or falls back to corSelecao and black. coresDaGrade installs
 * the delegate. lerTabelaDaSessao turns a failed folder lookup into a TabelaLida error, as a
 * missing file does.
 */
#include "relationships/ui/grade_tce.h"

#include <QAbstractItemView>

#include "settings/caminhos_utf8.h"

namespace siga::relationships::ui {

void DelegadoCores::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const {
    QStyledItemDelegate::initStyleOption(o, i);
    // Unselected cells keep the base styling, where the model's BackgroundRole already applies.
    if (!(o->state & QStyle::State_Selected)) return;
    const QVariant fundo = i.data(PapelFundoSelecao);
    const QVariant texto = i.data(PapelTextoSelecao);
    const QColor f = fundo.isValid() ? fundo.value<QColor>() : corSelecao();
    const QColor t = texto.isValid() ? texto.value<QColor>() : QColor(Qt::black);
    // Setting both the Active and Inactive groups keeps the selection colours the same when the
    // grid loses focus.
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        o->palette.setColor(grupo, QPalette::Highlight, f);
        o->palette.setColor(grupo, QPalette::HighlightedText, t);
    }
}

void coresDaGrade(QAbstractItemView* grade) {
    grade->setAlternatingRowColors(false);
    grade->setItemDelegate(new DelegadoCores(grade));
}

TabelaLida lerTabelaDaSessao(const siga::ui::Sessao& sessao, const courttables::ArquivoTce& arquivo) {
    std::filesystem::path pasta;
    try {
        pasta = settings::caminhoDeUtf8(sessao.instalacao.CAMINHO("TD"));
    } catch (const std::exception& e) {
        TabelaLida r;
        r.ausente = true;
        r.erro = "A pasta das tabelas do TCM-BA (TD) não pôde ser localizada, e com ela o arquivo " +
                 std::string(arquivo.arquivo) + ":\r" + e.what();
        return r;
    }
    return lerTabelaTce(pasta, arquivo);
}

}  // namespace siga::relationships::ui
