#pragma once
// CAMINHO: the folder or database location of a kind code ("D" the exercise data folder,
// "B" the database, "TD" the court tables folder, and the kinds that complete the
// accounting installation's scheme), computed from orla.ini.
//
// Client-side folders (as this machine reaches them) use the platform's separator,
// "\" on Windows and "/" elsewhere; it is a parameter so the Windows form can be
// computed anywhere. Server-side paths use the separator of "SO_Servidor".
#include <string>
#include <string_view>
#include <vector>

#include "settings/erros.h"
#include "settings/orla_ini.h"

namespace siga::settings {

// "\" on Windows, "/" elsewhere.
char separadorClientePadrao();

struct ResolucaoCaminho {
    std::string caminho;      // what CAMINHO returns
    std::string pastaACriar;  // folder CAMINHO creates when missing; empty when none
};

// The result of CAMINHO without touching the disk. Throws ErroValorConfiguracao when the
// kind needs the year and "Ano" is empty or not a number, or when what follows "DA" or
// "BA" in the kind is not a number.
ResolucaoCaminho resolverCaminho(const OrlaIni& ini, std::string_view tipo,
                                 char separadorCliente = separadorClientePadrao());

// The path of the kind (compared without regard to case), creating the kind's folder
// (one level: its parent must exist) when it does not exist yet. Throws
// ErroCriarDiretorio ("Não é possível criar o diretório: " and the folder) when it
// cannot be created, and what resolverCaminho throws.
std::string CAMINHO(const OrlaIni& ini, std::string_view tipo,
                    char separadorCliente = separadorClientePadrao());

// Creates one folder level when the folder does not exist. Throws ErroCriarDiretorio.
void criarPasta(const std::string& pasta);

struct TipoCaminho {
    std::string_view codigo;     // "D", "B", "TD", ...; "DA" and "BA" also take a number ("DA2")
    std::string_view descricao;  // Portuguese, for listings
    bool usadoPeloSistema;       // asked for by this system (the others complete the scheme)
};

// Every kind CAMINHO knows, the ones this system uses first.
const std::vector<TipoCaminho>& tiposCaminho();

}  // namespace siga::settings
