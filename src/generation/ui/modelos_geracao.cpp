/*
 * Gives the generation screen its two table models and the state icons they show. ModeloStatus
 * keeps one LinhaStatus per file and is driven by aplicar, which replaces a row in place, appends
 * one or drops the last, emitting the matching Qt row signals so attached views repaint or resize;
 * limpar resets it. ModeloErros holds the error rows, grown one at a time by adicionar or replaced
 * whole by definir. Both are flat tables, and their data methods turn a row's fields into text,
 * colour, icon, alignment and tooltip per role. corSituacao feeds both iconeSituacao and the
 * status list's foreground.
 */
#include "generation/ui/modelos_geracao.h"

#include <QPainter>
#include <QPixmap>

namespace siga::generation::ui {

namespace {
// Turns the rows' UTF-8 std::string fields into QString for every text cell.
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// One colour per Situacao; the black after the switch is reached only for a value outside the five
// listed.
QColor corSituacao(Situacao s) {
    switch (s) {
        case Situacao::DadosIncorretos: return QColor(214, 120, 0);
        case Situacao::Gerado: return QColor(34, 139, 34);
        case Situacao::SendoPreenchido: return QColor(30, 100, 200);
        case Situacao::SemInformacao: return QColor(128, 128, 128);
        case Situacao::NaoGerado: return QColor(170, 170, 170);
    }
    return Qt::black;
}

// Draws on a transparent 16x16 pixmap: generated, incorrect and in-progress states get a filled
// disc with a darker rim, and the others a hollow ring; incorrect data adds a white exclamation
// mark and generated a white tick, both inside the 12-pixel disc.
QIcon iconeSituacao(Situacao s) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor c = corSituacao(s);
    pintor.setPen(QPen(c.darker(130), 1));
    pintor.setBrush(c);
    switch (s) {
        case Situacao::Gerado:
        case Situacao::DadosIncorretos:
        case Situacao::SendoPreenchido:
            pintor.drawEllipse(QRectF(2, 2, 12, 12));
            break;
        default:
            // Not-generated, no-information and any other state are drawn as an outline only, with
            // a 2-pixel pen in the state's own colour.
            pintor.setBrush(Qt::NoBrush);
            pintor.setPen(QPen(c, 2));
            pintor.drawEllipse(QRectF(3, 3, 10, 10));
    }
    if (s == Situacao::DadosIncorretos) {
        pintor.setPen(QPen(Qt::white, 2));
        pintor.drawLine(QPointF(8, 5), QPointF(8, 9));
        pintor.drawPoint(QPointF(8, 11.5));
    } else if (s == Situacao::Gerado) {
        pintor.setPen(QPen(Qt::white, 2));
        pintor.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.2, 10.5), QPointF(11, 5.5)}));
    }
    return QIcon(p);
}

// ---------------------------------------------------------------------------------------
// Status list

void ModeloStatus::aplicar(std::optional<std::size_t> indice, std::optional<LinhaStatus> linha) {
    // Both set: an index inside the list replaces that row and repaints its full width (columns 0
    // to 4); any index at or past the end appends, so index 7 on a 3-row list lands as row 3, not
    // 7.
    if (indice && linha) {
        if (*indice < linhas_.size()) {
            linhas_[*indice] = std::move(*linha);
            const int r = static_cast<int>(*indice);
            emit dataChanged(index(r, 0), index(r, NumeroColunas - 1));
        } else {
            const int r = static_cast<int>(linhas_.size());
            beginInsertRows({}, r, r);
            linhas_.push_back(std::move(*linha));
            endInsertRows();
        }
        return;
    }
    // Any other combination removes the last row; on an empty list it does nothing, which keeps
    // beginRemoveRows from being called with row -1.
    if (linhas_.empty()) return;
    const int r = static_cast<int>(linhas_.size()) - 1;
    beginRemoveRows({}, r, r);
    linhas_.pop_back();
    endRemoveRows();
}

// A model reset, so views drop every row and their selection in one step.
void ModeloStatus::limpar() {
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

// A valid parent index yields zero rows and columns, which is how a flat table model tells views
// it has no children.
int ModeloStatus::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(linhas_.size()); }
int ModeloStatus::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : NumeroColunas; }

QVariant ModeloStatus::data(const QModelIndex& i, int papel) const {
    // An index past the current rows gets an empty value rather than a read beyond the vector.
    if (!i.isValid() || i.row() >= static_cast<int>(linhas_.size())) return {};
    const LinhaStatus& l = linhas_[static_cast<std::size_t>(i.row())];
    switch (papel) {
        case Qt::DisplayRole:
            switch (i.column()) {
                case Arquivo: return q(l.nomeArquivo);
                case Linhas: return q(l.linhas);
                case Data: return q(l.data);
                case Tamanho: return q(l.tamanho);
                // The path column doubles as the message column: a failure text wins over an
                // observation, which wins over the path itself.
                case Caminho:
                    if (!l.falha.empty()) return q(l.falha);
                    if (!l.observacao.empty()) return q(l.observacao);
                    return q(l.caminho);
            }
            return {};
        case Qt::DecorationRole:
            if (i.column() == Arquivo) return iconeSituacao(l.status);
            return {};
        // Failure rows turn red in every column; states without output are greyed; incorrect data
        // tints the file name alone, in a darker shade of its state colour.
        case Qt::ForegroundRole:
            if (!l.falha.empty()) return QColor(190, 30, 30);
            if (l.status == Situacao::SemInformacao || l.status == Situacao::NaoGerado) return QColor(120, 120, 120);
            if (l.status == Situacao::DadosIncorretos && i.column() == Arquivo) return corSituacao(l.status).darker(120);
            return {};
        // The tooltip names the file and its state legend, then adds the failure and the
        // observation on their own lines when present.
        case Qt::ToolTipRole: {
            QString t = q(l.rotulo) + QStringLiteral(" — ") + q(legendaStatus(l.status));
            if (!l.falha.empty()) t += QStringLiteral("\n") + q(l.falha);
            if (!l.observacao.empty()) t += QStringLiteral("\n") + q(l.observacao);
            return t;
        }
        case Qt::TextAlignmentRole:
            if (i.column() == Linhas || i.column() == Tamanho) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        // UserRole exposes the state's code string from codigoSituacao, apart from the legend
        // shown in the tooltip.
        case Qt::UserRole:
            return QString::fromStdString(codigoSituacao(l.status));
        default:
            return {};
    }
}

QVariant ModeloStatus::headerData(int secao, Qt::Orientation o, int papel) const {
    // Only horizontal display captions are customised; vertical headers and other roles go to the
    // base class. The captions are UTF-8 constants, hence fromUtf8.
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return QAbstractTableModel::headerData(secao, o, papel);
    switch (secao) {
        case Arquivo: return QString::fromUtf8(COLUNA_ARQUIVO);
        case Linhas: return QString::fromUtf8(COLUNA_LINHAS);
        case Data: return QString::fromUtf8(COLUNA_DATA);
        case Tamanho: return QString::fromUtf8(COLUNA_TAMANHO);
        case Caminho: return QString::fromUtf8(COLUNA_CAMINHO);
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Error grid

void ModeloErros::adicionar(LinhaErro l) {
    // Announces exactly the one appended row, so views grow without a reset.
    const int r = static_cast<int>(linhas_.size());
    beginInsertRows({}, r, r);
    linhas_.push_back(std::move(l));
    endInsertRows();
}

// Swaps in a whole new list under a model reset; limpar is this with an empty vector.
void ModeloErros::definir(std::vector<LinhaErro> linhas) {
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

void ModeloErros::limpar() { definir({}); }

int ModeloErros::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(linhas_.size()); }
int ModeloErros::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : NumeroColunas; }

QVariant ModeloErros::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= static_cast<int>(linhas_.size())) return {};
    const LinhaErro& l = linhas_[static_cast<std::size_t>(i.row())];
    if (papel == Qt::DisplayRole) {
        switch (i.column()) {
            case Status: return q(l.STATUS);
            // SEQ goes into the QVariant as it is, unlike the string columns, which pass through
            // q.
            case Seq: return l.SEQ;
            case Tipo: return q(l.TIPO);
            case Id: return q(l.ID);
            case Erro: return q(l.ERRO);
            case Corrigir: return q(l.CORRIGIR);
        }
    } else if (papel == Qt::TextAlignmentRole) {
        if (i.column() == Status || i.column() == Seq) return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
    } else if (papel == Qt::ToolTipRole) {
        // The error and fix columns repeat their text in a tooltip; for the fix column the tooltip
        // shows SOLUCAO, not the CORRIGIR text displayed.
        if (i.column() == Erro) return q(l.ERRO);
        if (i.column() == Corrigir) return q(l.SOLUCAO);
    } else if (papel == Qt::ForegroundRole && i.column() == Status) {
        // The status column is red whatever its text.
        return QColor(190, 30, 30);
    }
    return {};
}

QVariant ModeloErros::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return QAbstractTableModel::headerData(secao, o, papel);
    switch (secao) {
        // The status column's caption is an ellipsis and the Id column is captioned CHAVE; SOLUÇÃO
        // goes through fromUtf8 for its accented letters.
        case Status: return QStringLiteral("...");
        case Seq: return QStringLiteral("SEQ");
        case Tipo: return QStringLiteral("TIPO");
        case Id: return QStringLiteral("CHAVE");
        case Erro: return QStringLiteral("ERRO");
        case Corrigir: return QString::fromUtf8("SOLUÇÃO");
    }
    return {};
}

}  // namespace siga::generation::ui
