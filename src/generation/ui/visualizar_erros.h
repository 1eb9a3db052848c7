#pragma once
// "Visualizar Erros": the error report in a print preview, from which the user prints it
// or saves it as PDF.
#include <vector>

#include "generation/cabecalho_relatorio.h"
#include "generation/log_erros.h"

class QWidget;

namespace siga::generation::ui {

void visualizarRelatorioErros(QWidget* pai, const CabecalhoRelatorio& cabecalho, const std::vector<LinhaErro>& linhas);

}  // namespace siga::generation::ui
