/*
 * Builds the input for the sale invoice's tax computation in memory and runs it. Nota's
 * constructor fills context, header, form state and one line; a test then alters the public
 * members or adds products and lines, and calcula hands them to a new calculator. Some facts are
 * held twice, such as the issuer's state in `ctx` and in `estado`, so a change has to reach both
 * copies.
 */
#pragma once

#include <ostream>

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"

namespace tavil::platform {
// GoogleTest finds this by argument-dependent lookup, so it must stay in Currency's own namespace;
// a failed comparison then prints the amount as readable text.
inline void PrintTo(const Currency &c, std::ostream *os)
{
    *os << c.toPlainString().toStdString();
}
} // namespace tavil::platform

// A small invoice for the tax computation's tests: an issuer in SP (normal regime), a contributor
// customer in SP, a sale nature (CFOP 5102, IPI on) with the rate code "T18" (18 % in SP, 12 % to MG,
// 20 % in RJ, full bases), and one product line of 10 x 100,00 with CST 000.
namespace tavil::test::venda {

using backoffice::sale::TCabecalhoImpostos;
using backoffice::sale::TContextoImpostos;
using backoffice::sale::TEstadoImpostos;
using backoffice::sale::TLinhaImpostos;
using backoffice::sale::TTaxaUF;
using platform::Currency;

// "12,34" -> Currency.
inline Currency R(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

// States left out of `ufs` get no entry, rather than a zero rate. One text fills both BASE_ICMS
// and BASE_ICMSFE, so a test that needs them to differ sets one afterwards.
inline TTaxaUF taxa(const char *id, std::initializer_list<std::pair<const char *, const char *>> ufs,
                    const char *baseIcms = "100", const char *baseSt = "100")
{
    TTaxaUF t;
    t.ID_CTI = QString::fromLatin1(id);
    t.BASE_ICMS = R(baseIcms);
    t.BASE_ICMSFE = R(baseIcms);
    t.BASE_ICMS_ST = R(baseSt);
    for (const auto &[uf, v] : ufs)
        t.uf.insert(QString::fromLatin1(uf), R(v));
    return t;
}

struct Nota
{
    TContextoImpostos ctx;
    std::vector<TLinhaImpostos> linhas;
    TCabecalhoImpostos cab;
    TEstadoImpostos estado;

    Nota()
    {
        ctx.emitente.UF = QStringLiteral("SP");
        ctx.emitente.SIMPLES = QStringLiteral("N");
        ctx.emitente.CNPJ = QStringLiteral("11.222.333/0001-81");
        backoffice::sale::TNaturezaImpostos n;
        n.ID_NATOPE = 1;
        n.DESCRICAO = QStringLiteral("VENDA DE MERCADORIA");
        n.CFOP = QStringLiteral("5102");
        n.ID_CTI = QStringLiteral("T18");
        n.CALCULA_IPI = QStringLiteral("S");
        ctx.natureza = n;
        ctx.taxas[QStringLiteral("T18")] =
            taxa("T18", {{"SP", "18"}, {"MG", "12"}, {"RJ", "20"}, {"PR", "18"}});
        ctx.cliente.existe = true;
        ctx.cliente.CNPJ = QStringLiteral("44.555.666/0001-05");
        ctx.cliente.INSC_ESTAD = QStringLiteral("110.042.490.114");
        ctx.cliente.UF = QStringLiteral("SP");
        ctx.cfopsExistentes = {QStringLiteral("5102"), QStringLiteral("6102")};
        produto(1);

        cab.ID_NATOPE = 1;
        cab.ID_CLIENTE = 1;
        cab.PROD_REV = QStringLiteral("S");
        cab.TIPO_FRETE = QStringLiteral("9");
        estado.sEstado = QStringLiteral("SP");
        estado.ufEmitente = QStringLiteral("SP");
        estado.EditCFOP = QStringLiteral("5102");
        estado.textoFrete = QStringLiteral("9-Sem frete");
        linha(1);
    }

    backoffice::sale::TProdutoImpostos &produto(int id)
    {
        // An unknown id is created here. The stock row is copied before the caller gets the
        // reference, so later edits through it reach only the product until sincroniza runs.
        auto &p = ctx.produtos[id];
        p.ID_IDENTIFICADOR = id;
        p.ID_ESTOQUE = id;
        p.ID_TIPOITEM = 0;
        ctx.estoques[id] = p;
        return p;
    }

    // Keeps the stock row (FCP and sharing codes, type) in line with the product row.
    void sincroniza(int id) { ctx.estoques[id] = ctx.produtos[id]; }

    TLinhaImpostos &linha(int id, const char *qtd = "10", const char *unit = "100")
    {
        TLinhaImpostos l;
        l.NUM_ITEM = int(linhas.size()) + 1;
        l.ID_ESTOQUE = id;
        l.ID_IDENTIFICADOR = id;
        l.ID_TIPO_ITEM = 0;
        l.CST = QStringLiteral("000");
        l.CFOP = QStringLiteral("5102");
        l.INCLUIR_FATURA = QStringLiteral("S");
        l.IMP_MANUAL = QStringLiteral("N");
        l.QTD_ITEM = R(qtd);
        l.VLR_UNIT = R(unit);
        l.VLR_TOTAL = l.QTD_ITEM.multiplied(l.VLR_UNIT);
        l.VLR_TOTPROD = l.VLR_TOTAL;
        linhas.push_back(l);
        // The reference points into the vector: adding another line may move the elements and
        // leave it dangling, so finish with one line before adding the next.
        return linhas.back();
    }

    TLinhaImpostos &servico(int id, const char *valor)
    {
        auto &p = produto(id);
        p.ID_TIPOITEM = 9;
        // produto has already copied the row with type 0, so type 9 needs a second copy.
        sincroniza(id);
        TLinhaImpostos &l = linha(id, "1", valor);
        l.ID_TIPO_ITEM = 9;
        // linha put the amount in the product total; it moves to the service total so that it
        // counts once.
        l.VLR_TOTPROD = Currency();
        l.VLR_TOTSERV = l.VLR_TOTAL;
        l.CST.clear();
        return l;
    }

    // Issuer and customer in RJ, one line of 1 x 100,00 with CST 040 and relief reason 9 (relief 25,00).
    TLinhaImpostos &linhaDesoneradaRJ()
    {
        ctx.emitente.UF = ctx.cliente.UF = QStringLiteral("RJ");
        estado.sEstado = estado.ufEmitente = QStringLiteral("RJ");
        // Dropping the constructor's line makes the new one number 1 again. The relief of 25,00
        // agrees with RJ's 20 % contained in the price: 100 / 0,80 - 100.
        linhas.clear();
        auto &l = linha(1, "1", "100");
        l.CST = QStringLiteral("040");
        l.ID_MOTIVO_DESO = 9;
        return l;
    }

    backoffice::sale::TResultadoImpostos calcula() const
    {
        return backoffice::sale::TCalculoImpostosNFVenda(ctx).CalculaImpostos(linhas, cab, estado);
    }
};

} // namespace tavil::test::venda
