#pragma once
// The steps of a generation run: every court file number from 001 to 099 that has a step,
// in the order the run takes them, with its status label, file name and header tag.
#include <string_view>
#include <vector>

namespace siga::generation {

enum class TipoPasso {
    // The file is written from the accounting data.
    Produzido,
    // This layout version does not produce the file: its row goes to "2" and at once
    // to "4" ("Não Gerado"); no file is touched.
    NaoProduzido,
};

struct Passo {
    int numero = 0;                // 1 .. 99
    std::string_view rotulo;       // "002. CONTA CONTÁBIL", as the status line shows it
    std::string_view nomeArquivo;  // "ContaCont.txt"
    std::string_view tag;          // header tag, "ContaCont"; empty when never produced
    TipoPasso tipo = TipoPasso::Produzido;
    // An initial file: its step does not run at all (no status row, no file, no
    // progress) when "Não Exportar Arquivos Iniciais" is on.
    bool inicial = false;
    // Steps of the overall progress bar this step advances (file 001 advances two).
    int avancoGeral = 1;

    // Files 050 to 099 belong to the run's second stage.
    bool segundaEtapa() const { return numero >= 50; }
};

// Every step in run order (001 .. 099). Numbers without a step are absent.
const std::vector<Passo>& PASSOS();

// The step of a file number, or nullptr when the number has no step.
const Passo* passoDoArquivo(int numero);

// Overall progress maximum of a run: the steps that run, file 001 counting twice (90
// with the initial files, 68 without).
int maximoProgressoGeral(bool naoExportarIniciais);

}  // namespace siga::generation
