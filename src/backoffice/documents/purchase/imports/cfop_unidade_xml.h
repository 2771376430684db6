#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The entry CFOP and unit proposed for an item of a supplier's NF-e.
namespace tavil::backoffice {

// The look-ups of one import, read once per document.
struct TTabelasItemXml
{
    QHash<QString, QString> conversoesCFOP; // TB_CFOP_CONV: exit CFOP -> entry CFOP
    QSet<QString> cfopsEntrada;             // TB_CFOP_SIS below 3999
    QSet<QString> unidadesAtivas;           // active units of TB_UNI_MEDIDA
};

TTabelasItemXml CarregaTabelasItemXml(platform::db::Connection &conexao);

// The conversion row of the CFOP, else the CFOP with its first digit lowered by 4 when that is an entry
// CFOP of the system; empty otherwise.
QString PropoeCFOPEntrada(const QString &cfop, const TTabelasItemXml &tabelas);

// The CFOP of an item copied into the purchase: the conversion row of the document's CFOP (`converteu` set),
// else the purchase CFOP's first digit followed by the document CFOP's other digits when that is an entry
// CFOP of the system, else the purchase's CFOP.
QString CFOPItemCompra(const QString &cfopXml, const QString &cfopCompra, const TTabelasItemXml &tabelas,
                       bool *converteu = nullptr);

// The unit of `uCom` in upper case when it is an active unit, else "UN".
QString PropoeUnidade(const QString &uCom, const TTabelasItemXml &tabelas);

} // namespace tavil::backoffice
