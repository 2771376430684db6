/*
 * Proposes entry CFOPs and units from tables loaded once into memory: CarregaTabelasItemXml has to
 * run first, and the other functions consult its result without touching the database. Keys are
 * stored trimmed, and units also in upper case, so the look-ups normalise their input the same
 * way.
 */
#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"

#include "platform/db/query.h"

namespace tavil::backoffice {

TTabelasItemXml CarregaTabelasItemXml(platform::db::Connection &conexao)
{
    TTabelasItemXml t;
    platform::db::Query conv(conexao, QStringLiteral("select CFOP_CONV, CFOP_ORIGEM from TB_CFOP_CONV"));
    for (conv.open(); !conv.eof(); conv.next())
        t.conversoesCFOP.insert(conv.field("CFOP_ORIGEM").asString().trimmed(),
                                conv.field("CFOP_CONV").asString().trimmed());
    platform::db::Query cfop(conexao, QStringLiteral("select CFOP from TB_CFOP_SIS where CFOP < '3999'"));
    for (cfop.open(); !cfop.eof(); cfop.next())
        t.cfopsEntrada.insert(cfop.field("CFOP").asString().trimmed());
    platform::db::Query uni(
        conexao, QStringLiteral("select UNIDADE from TB_UNI_MEDIDA where coalesce(STATUS, 'A') = 'A'"));
    for (uni.open(); !uni.eof(); uni.next())
        t.unidadesAtivas.insert(uni.field("UNIDADE").asString().trimmed().toUpper());
    return t;
}

QString PropoeCFOPEntrada(const QString &cfop, const TTabelasItemXml &tabelas)
{
    const QString codigo = cfop.trimmed();
    const auto conversao = tabelas.conversoesCFOP.constFind(codigo);
    if (conversao != tabelas.conversoesCFOP.constEnd())
        return conversao.value();
    // Only four-character codes starting with 4 or more can be lowered; without this test a code
    // such as "1102" would give a negative first digit.
    if (codigo.size() != 4 || !codigo.at(0).isDigit() || codigo.at(0).digitValue() < 4)
        return {};
    // "5102" becomes "1102" and "6102" becomes "2102", each proposed only if cfopsEntrada holds
    // it.
    const QString entrada = QString::number(codigo.at(0).digitValue() - 4) + codigo.mid(1);
    return tabelas.cfopsEntrada.contains(entrada) ? entrada : QString();
}

QString PropoeUnidade(const QString &uCom, const TTabelasItemXml &tabelas)
{
    const QString unidade = uCom.trimmed().toUpper();
    return tabelas.unidadesAtivas.contains(unidade) ? unidade : QStringLiteral("UN");
}

QString CFOPItemCompra(const QString &cfopXml, const QString &cfopCompra, const TTabelasItemXml &tabelas,
                       bool *converteu)
{
    const QString cfop = cfopXml.trimmed();
    const auto conversao = tabelas.conversoesCFOP.constFind(cfop);
    if (converteu)
        *converteu = conversao != tabelas.conversoesCFOP.constEnd();
    if (conversao != tabelas.conversoesCFOP.constEnd())
        return conversao.value();
    // With purchase CFOP "2102", a document CFOP "5405" gives "2405"; if that is not in
    // cfopsEntrada, "2102" itself is returned.
    const QString proposto = cfopCompra.left(1) + cfop.mid(1);
    return tabelas.cfopsEntrada.contains(proposto) ? proposto : cfopCompra;
}

} // namespace tavil::backoffice
