#pragma once
// `siga comparar A B`: what changed between two folders of court files (the month already
// sent and the one just written, say). Needs no database.
#include <string>

namespace siga::cli {

struct OpcoesComparar {
    std::string pastaA, pastaB;
    bool json = false;
};

// Exit status: 0 no difference, 1 differences, 2 a folder missing or a file that is not a
// court file.
int comandoComparar(const OpcoesComparar& op);

}  // namespace siga::cli
