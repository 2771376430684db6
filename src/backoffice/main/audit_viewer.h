#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// The audit viewer's rules without widgets: the event types of its tree, the period check and the
// statement of a search (events of a type, or the product field changes of type 32).
namespace tavil::backoffice {

// The type whose search lists the product field changes (TB_CONVERSAOCSVESTOQUE) instead of audit rows.
inline const QString kTipoAlteracoesProdutos = QStringLiteral("32");

struct TTipoAuditoria
{
    int id = 0;
    QString descricao;
    // The node's caption: the number in two digits, " - " and the description.
    QString legenda() const;
};

// The types below 40, by number.
QVector<TTipoAuditoria> TiposAuditoria(platform::db::Connection &conexao);

// The type of a node: the first two characters of its caption.
QString TipoDoNo(const QString &legenda);

// The message of a period whose end is before its start, or nothing.
std::optional<QString> ConferePeriodoAuditoria(const QDate &inicio, const QDate &fim);

// A search: the type (two characters), the period and the employee (-1: every one; ignored for type 32).
struct TFiltroAuditoria
{
    QString tipo;
    QDate inicio;
    QDate fim;
    int idFuncionario = -1;
};

// The statement of the search with its values bound (the type is a number or nothing is found).
void PreparaConsultaAuditoria(platform::db::Query &query, const TFiltroAuditoria &filtro);

} // namespace tavil::backoffice
