#pragma once
// The print preview of a printed list (the error report, the court revenue table):
// maximized, with a "Salvar em PDF..." button (Ctrl+S) that works whatever printers the
// machine has. A failure to print or to save is told in a message box.
#include <filesystem>
#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace siga::ui {

struct Visualizacao {
    const char* nomeObjeto;  // the dialog's object name, that tests look it up by
    const char* titulo;      // window title and document name
    const char* dicaPdf;     // tooltip of the PDF button
    const char* arquivoPdf;  // the PDF's suggested name, in the user's documents folder
    bool larguraDaPagina;    // zoom: the page's width, or 100 %
    std::function<void(QPrinter&)> imprimir;
    std::function<void(const std::filesystem::path&)> gravarPdf;
};

// Shows the preview, modal, with a printer the caller set up.
void visualizarImpressao(QWidget* pai, QPrinter& impressora, const Visualizacao& v);

}  // namespace siga::ui
