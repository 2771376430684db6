#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// "Exportação de Dados": the rows of one of the three export views written to a CSV file.
namespace tavil::backoffice {

// 0 "Clientes", 1 "Fornecedores", 2 "Produtos".
QString OpcaoEscolhida(int opcao);
QString ViewEscolhida(int opcao);

struct TResultadoExportacao
{
    int registros = 0;
    QString pasta;   // the folder, with its final "/"
    QString arquivo; // the file's name
};

// Writes "<pastaBase>Exportacao/<option>_exportados.csv" (quoted values, ";", Windows-1252), creating the
// folder. Raises std::runtime_error when the file cannot be written.
TResultadoExportacao ExportaDados(platform::db::Connection &conexao, int opcao, const QString &pastaBase);

// "%d registros exportados com sucesso em %s\r%s".
QString MensagemExportacao(const TResultadoExportacao &resultado);

} // namespace tavil::backoffice
