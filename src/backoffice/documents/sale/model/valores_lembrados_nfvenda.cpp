/*
 * Carries a few header values from one sale invoice to the next through a single process-wide
 * object. LembraValoresNFVenda overwrites that object from a header, and PropoeValoresLembrados
 * later writes it into another header and posts it. The values live only in memory and start out
 * empty.
 */
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/dataset/field.h"

namespace tavil::backoffice::sale {

TValoresLembradosNFVenda &ValoresLembradosNFVenda()
{
    // Created on the first call and returned by reference, so changes made through it are seen by
    // every later caller.
    static TValoresLembradosNFVenda valores;
    return valores;
}

void LembraValoresNFVenda(const TDadosNFVenda &dados, const QString &textoNatOperacao)
{
    const auto &cab = dados.CDSNFVENDA;
    auto texto = [&](const char *campo) { return cab.fieldByName(QString::fromLatin1(campo)).asString(); };
    TValoresLembradosNFVenda &v = ValoresLembradosNFVenda();
    v.especie = texto("ESPECIE");
    v.marca = texto("MARCA");
    v.indPres = texto("IND_PRES");
    v.indIntermed = texto("IND_INTERMED");
    // Zero stands for "no intermediary", which the proposal tests with `> 0`.
    v.idIntermed = cab.fieldByName(QStringLiteral("ID_INTERMED")).isNull()
                       ? 0
                       : int(cab.fieldByName(QStringLiteral("ID_INTERMED")).asInteger());
    v.prodRev = texto("PROD_REV");
    v.naturezaOperacao = textoNatOperacao;
}

void PropoeValoresLembrados(TDadosNFVenda &dados)
{
    const TValoresLembradosNFVenda &v = ValoresLembradosNFVenda();
    auto &cab = dados.CDSNFVENDA;
    // An empty remembered value leaves the field as the new invoice already has it.
    auto define = [&](const char *campo, const QString &valor) {
        if (!valor.isEmpty())
            cab.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
    };
    cab.edit();
    define("ESPECIE", v.especie);
    define("MARCA", v.marca);
    // Unlike the other fields, this one is written in every case.
    cab.fieldByName(QStringLiteral("IND_PRES")).setAsString(v.indPres.isEmpty() ? QStringLiteral("1") : v.indPres);
    define("IND_INTERMED", v.indIntermed);
    if (v.idIntermed > 0)
        cab.fieldByName(QStringLiteral("ID_INTERMED")).setAsInteger(v.idIntermed);
    define("PROD_REV", v.prodRev);
    cab.post();
}

} // namespace tavil::backoffice::sale
