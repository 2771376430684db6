// The NFC-e's and the CF-e's payment groups built from one sale value alone, with no database behind it:
// the same payments give both documents their codes, amounts, change and card data; a payment whose plan
// has no registered row stays out of the NFC-e only, one whose form has none out of both.
#include <gtest/gtest.h>

#include "fiscal/enums/payment_codes.h"
#include "pos/nfce/nfce_pagamentos.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sat/cfe.h"
#include "pos/sat/pdv/cfe_pagamentos.h"

namespace {

using namespace tavil;
using namespace tavil::pos;
using platform::Currency;

TPagamentoVendaPdv pagamento(int id, const char *codigo, int valor)
{
    TPagamentoVendaPdv p;
    p.id = id;
    p.idForma = id;
    p.codigoFiscal = QString::fromLatin1(codigo);
    p.descricao = QStringLiteral("FORMA %1").arg(id);
    p.valor = Currency(valor);
    p.formaCadastrada = true;
    p.planoCadastrado = true;
    p.parcelasPlano = QStringLiteral("0");
    return p;
}

TDadosVendaPdv venda()
{
    TDadosVendaPdv v;
    v.cabecalho.troco = Currency(5);
    v.pagamentos.push_back(pagamento(1, "01", 25));
    TPagamentoVendaPdv credito = pagamento(2, "03", 20);
    credito.parcelasPlano = QStringLiteral("1");
    credito.tefAutorizacao = QStringLiteral("TEF9");
    credito.cartao = TCartaoPagamentoVendaPdv{QStringLiteral("VISA"), QStringLiteral("Rede"),
                                              QStringLiteral("01.027.058/0001-91"), 1, QStringLiteral("777")};
    credito.instituicaoFinanceira = QStringLiteral("cielo");
    v.pagamentos.push_back(credito);
    // a debit card paid through the digital wallets' network: a transfer in the NFC-e, "others" in the CF-e
    TPagamentoVendaPdv carteira = pagamento(3, "04", 10);
    carteira.cartao = TCartaoPagamentoVendaPdv{QStringLiteral("Carteiras Digitais"), QStringLiteral("PicPay"),
                                               QString(), 0, QString()};
    v.pagamentos.push_back(carteira);
    TPagamentoVendaPdv semPlano = pagamento(4, "05", 7);
    semPlano.planoCadastrado = false;
    v.pagamentos.push_back(semPlano);
    TPagamentoVendaPdv semForma = pagamento(5, "01", 9);
    semForma.formaCadastrada = false;
    v.pagamentos.push_back(semForma);
    return v;
}

TEST(PagamentosDaVenda, TheNFCeAndTheCFeTakeTheirPaymentsFromTheValue)
{
    const TDadosVendaPdv v = venda();

    fiscal::TNFe nfe;
    TDadosPagamentosNFCe d;
    d.totalNF = Currency(55);
    d.ufEmitente = QStringLiteral("SP");
    d.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
    d.hoje = QDate(2024, 6, 1);
    ASSERT_TRUE(PreenchePagamentosNFCe(nfe, v, d));
    ASSERT_EQ(nfe.pag.Count(), 3);
    EXPECT_EQ(fiscal::FormaPagamentoToStr(nfe.pag.Items(0).tPag), QStringLiteral("01"));
    EXPECT_EQ(nfe.pag.Items(0).vPag, Currency(30)); // the cash handed over: paid plus change
    EXPECT_EQ(nfe.pag.vTroco, Currency(5));
    EXPECT_EQ(fiscal::FormaPagamentoToStr(nfe.pag.Items(1).tPag), QStringLiteral("03"));
    EXPECT_EQ(nfe.pag.Items(1).vPag, Currency(20));
    EXPECT_EQ(nfe.pag.Items(1).indPag, fiscal::TfscIndicadorPagamento::ipPrazo);
    EXPECT_EQ(nfe.pag.Items(1).tpIntegra, fiscal::TtpIntegra::tiPagIntegrado);
    EXPECT_EQ(nfe.pag.Items(1).cAut, QStringLiteral("TEF9"));
    EXPECT_EQ(nfe.pag.Items(1).CNPJ, QStringLiteral("01027058000191"));
    EXPECT_EQ(nfe.pag.Items(1).tBand, fiscal::BandeiraCartaoPorNome(QStringLiteral("VISA")));
    EXPECT_EQ(fiscal::FormaPagamentoToStr(nfe.pag.Items(2).tPag), QStringLiteral("18"));
    EXPECT_EQ(nfe.pag.Items(2).vPag, Currency(10));

    fscCFe::TCFe cfe;
    sat::PreenchePagamentosCFe(cfe, v);
    ASSERT_EQ(cfe.Pagto.Count(), 4);
    EXPECT_EQ(cfe.Pagto.Items(0).cMP, fscCFe::TfscCodigoMP::mpDinheiro);
    EXPECT_EQ(cfe.Pagto.Items(0).vMP, Currency(30));
    EXPECT_EQ(cfe.Pagto.Items(1).cMP, fscCFe::TfscCodigoMP::mpCartaodeCredito);
    EXPECT_EQ(cfe.Pagto.Items(1).vMP, Currency(20));
    EXPECT_EQ(cfe.Pagto.Items(1).cAdmC, 12);
    EXPECT_EQ(cfe.Pagto.Items(2).cMP, fscCFe::TfscCodigoMP::mpOutros);
    EXPECT_EQ(cfe.Pagto.Items(2).cAdmC, 999);
    EXPECT_EQ(cfe.Pagto.Items(3).cMP, fscCFe::TfscCodigoMP::mpCreditoLoja);
    EXPECT_EQ(cfe.Pagto.Items(3).vMP, Currency(7));
}

} // namespace
