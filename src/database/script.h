#pragma once
// Splits a DDL script, written as isql reads it, into single statements.
#include <string>
#include <string_view>
#include <vector>

namespace siga::database {

class Conexao;

// Statements end with the current terminator (";" unless "SET TERM x ;" changed it).
// Comments ("--" to the end of the line, "/* */") and quoted texts are respected;
// SET TERM lines themselves are not statements.
std::vector<std::string> dividirScript(std::string_view script);

// Runs every statement of the script, each in its own transaction (DDL must be committed
// before the next statement can use it).
void executarScript(Conexao& c, std::string_view script);

}  // namespace siga::database
