#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "shared/routines/browse/grid_filters.h"

namespace tavil::platform::db {
class Connection;
}

// The store's own reports: SQL statements kept in TB_RELATORIOS with a name, an active flag and up to two
// date parameters written ":dt_<name>", run by the guarded runner and shown by the browse window of module
// 48. No widgets.
namespace tavil::backoffice {

inline constexpr int kModuloGeradorRelatorios = 48;

// The parameter tokens of a statement: a ":" and the characters behind it that can be part of a name
// (letters, digits, "_" and "$"), each distinct token once, in the order it first appears. ":dt_fim)"
// gives ":dt_fim"; a colon followed by no name character gives ":".
QStringList ExtraiParametros(const QString &sql);

// The refusal of a statement's tokens (empty when they are acceptable): more than two, a bare ":dt_", or
// one not beginning with ":dt_".
QString RecusaParametrosRelatorio(const QStringList &tokens);

// The date strip of a report: the captions of its first two date tokens ("dt_inicio:") and their count
// (0, 1 or 2).
struct TDatasRelatorio
{
    int quantidade = 0;
    QString legenda1, legenda2;
    QString token1, token2;
};
TDatasRelatorio DatasDoRelatorio(const QString &sql);

// The values of the report's date parameters by name (the token without its colon), for the ones shown.
shared::ParametrosFiltro ParametrosDatas(const TDatasRelatorio &datas, const QDate &data1,
                                         const QDate &data2);

// The characters a report's name cannot hold (it names the CSV file): " * / : < > ? \ |.
bool CaractereProibidoNomeRelatorio(QChar c);

struct TRelatorioUsuario
{
    int codigo = 0;
    QString nome;
    QString sql;
    QString sqlOriginal;
    bool ativo = true;
    std::optional<QDate> data1, data2;
};

// "1" active only, "0" inactive only, empty: all. In the order the database gives them.
std::vector<TRelatorioUsuario> CarregaRelatorios(platform::db::Connection &conexao, const QString &filtro);

// Each write is one bound statement in its own transaction.
int InsereRelatorio(platform::db::Connection &conexao, const QString &nome, const QString &sql);
void AlteraRelatorio(platform::db::Connection &conexao, int codigo, const QString &nome, const QString &sql,
                     bool ativo);
void RestauraRelatorio(platform::db::Connection &conexao, int codigo);
void GravaDatasRelatorio(platform::db::Connection &conexao, int codigo, const std::optional<QDate> &data1,
                         const std::optional<QDate> &data2);
// Drops every user's stored column layout of module 48, so the browse window builds its columns from
// the new result.
void DescartaColunasGerador(platform::db::Connection &conexao);

// Whether the employee may save and generate reports (full rights in module 48).
bool PodeUsarGeradorRelatorios(int idFuncionario);

} // namespace tavil::backoffice
