#pragma once

#include <ostream>

#include "backoffice/documents/purchase/model/calculo_impostos_nfcompra.h"

namespace tavil::platform {
inline void PrintTo(const Currency &c, std::ostream *os)
{
    *os << c.toPlainString().toStdString();
}
} // namespace tavil::platform

// A small purchase for the tax computation's tests: an emitter in SP (normal regime), a taxpayer
// supplier in SP, a purchase nature with the rate code "T18" (18 % in SP and PR, 12 % from MG, full
// bases, ISS 5 % on a full base) and items of 10 x 10,00.
namespace tavil::test::compra {

using backoffice::purchase::TCabecalhoCompra;
using backoffice::purchase::TContextoCompra;
using backoffice::purchase::TEstadoCompra;
using backoffice::purchase::TLinhaCompra;
using backoffice::purchase::TTaxaCompra;
using platform::Currency;

// "12,34" -> Currency.
inline Currency R(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

inline TTaxaCompra taxa(const char *id, const char *porDif = "0", const char *baseSt = "100")
{
    TTaxaCompra t;
    t.ID_CTI = QString::fromLatin1(id);
    t.BASE_ICMS = t.BASE_ICMSFE = Currency(100);
    t.BASE_ICMS_ST = R(baseSt);
    t.BASE_ISS = Currency(100);
    t.ISS = Currency(5);
    t.POR_DIF = R(porDif);
    t.uf = {{"SP", Currency(18)}, {"PR", Currency(18)}, {"MG", Currency(12)}};
    return t;
}

inline TContextoCompra contexto()
{
    TContextoCompra c;
    c.natureza =
        backoffice::purchase::TNaturezaCompra{QStringLiteral("COMPRA PARA REVENDA"), QStringLiteral("T18"),
                                              QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")};
    c.taxas.emplace("T18", taxa("T18"));
    c.fornecedor = {QStringLiteral("22.333.444/0001-55"), QStringLiteral("123456789"), QStringLiteral("SP")};
    c.emitente = {QStringLiteral("SP"), QStringLiteral("N"), QStringLiteral("11.222.333/0001-81")};
    c.PERC_IRRF = R("1,5");
    c.LIMITE_IRRF = Currency(10);
    return c;
}

inline TEstadoCompra estado(const char *uf = "SP")
{
    TEstadoCompra e;
    e.sEstado = QString::fromLatin1(uf);
    e.EditCFOP = QStringLiteral("1102");
    e.FTipoFrete_Orig = QStringLiteral("0");
    return e;
}

inline TLinhaCompra item(int num, const char *cst = "000", const char *porIcms = "18", const char *qtd = "10",
                         const char *unit = "10")
{
    TLinhaCompra l;
    l.NUM_ITEM = num;
    l.ID_IDENTIFICADOR = num;
    l.CST = QString::fromLatin1(cst);
    l.CFOP = QStringLiteral("1102");
    l.QTD_ITEM = R(qtd);
    l.VLR_UNIT = R(unit);
    l.VLR_TOTAL = l.QTD_ITEM.multiplied(l.VLR_UNIT);
    l.POR_ICMS = R(porIcms);
    return l;
}

} // namespace tavil::test::compra
