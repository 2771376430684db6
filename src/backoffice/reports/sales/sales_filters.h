#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// What the sales reports share: the natures of operation offered in their check lists, the condition of
// the ticked ones, the series and models of the sale documents, id lists cut into statements, and the
// binding of a statement's named values.
namespace tavil::backoffice {

// "Não há dados para exibir.\rVerifique os dados e tente novamente."
QString TextoSemDadosRelatorio();

struct TNaturezaVenda
{
    int id = 0;
    QString descricao;
    QString cfop;
};

// The active natures (STATUS "A") whose CFOP starts with one of `digitos` ("5", "6", "7"), ordered by CFOP.
QList<TNaturezaVenda> NaturezasVenda(platform::db::Connection &conexao, const QStringList &digitos);
// " and <coluna> in(1,2,3)" for the ticked ids; " and 1 = 2 " when none is ticked.
QString CondicaoNaturezas(const QString &coluna, const QList<int> &ids);
// The ids as "1,2,3".
QString ListaInteiros(const QList<int> &ids);
// The ids in lists of at most `tamanho` (the last one shorter); none for no id.
QList<QList<int>> LotesIdentificadores(const QList<int> &ids, int tamanho = 1500);
// Integer ids out of a list of values handed over by a browse window (values that are no integer skipped).
QList<int> IdentificadoresDe(const QVariantList &valores);
// The ids as a list of values (the way a form hands them back).
QVariantList ValoresDe(const QList<int> &ids);

// "-" and the series of the sale documents (models other than "NS"), as the series box lists them.
QStringList SeriesVenda(platform::db::Connection &conexao);
// "-", the models of the series (other than "NS") and, when managerial documents exist, "GR".
QStringList ModelosVenda(platform::db::Connection &conexao, bool gerenciais);
// The description of the first nature of operation whose CFOP ends in "929" (the invoice of a sale the
// coupon already records), trimmed; empty when there is none.
QString NaturezaCupomRegistrado(platform::db::Connection &conexao);

// Binds every value whose ":NAME" the statement holds (names are those of the map).
void AtribuiValores(platform::db::Query &consulta, const QString &sql,
                    const QMap<QString, QVariant> &valores);

} // namespace tavil::backoffice
