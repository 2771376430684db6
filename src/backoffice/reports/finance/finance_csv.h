#pragma once

#include <QString>
#include <QStringList>

// The CSV files of the finance reports: "|"-separated, Windows-1252, CR LF, written to the folder
// "Exportacao" of the local folder (PastaLocal).
namespace tavil::backoffice {

// The folder, with its trailing "/" (the system's temporary folder stands in while PastaLocal is not set).
QString PastaExportacaoFinanceira();
// The file name with every character a file name cannot hold ("/", "\", ":", "*", "?", "\"", "<", ">", "|"
// and control characters) replaced by a blank, leading dots and blanks taken away; never a path.
QString NomeArquivoSeguro(const QString &nome);
// One line of fields joined by "|"; a field holding "|", a quote or a line break is quoted (quotes doubled).
QString LinhaCsv(const QStringList &campos);
// Writes the lines (each ended by CR LF) to the export folder under the safe form of `nome`, replacing the
// file; returns the full path. A file that cannot be written raises std::runtime_error with the reason.
QString GravaCsvExportacao(const QString &nome, const QStringList &linhas);

} // namespace tavil::backoffice
