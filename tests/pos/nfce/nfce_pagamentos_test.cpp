// The payment group of the NFC-e from the payments of a sale's value: codes, change, cards, wallets, PIX, the
// Rio Grande do Sul decree and payments over the total.
#include "pos/nfce/nfce_pagamentos.h"

#include <gtest/gtest.h>

#include "fiscal/enums/payment_codes.h"
#include "support/recording_message_hook.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::pos::PreenchePagamentosNFCe;
using tavil::pos::TCartaoPagamentoVendaPdv;
using tavil::pos::TDadosPagamentosNFCe;
using tavil::pos::TDadosVendaPdv;
using tavil::pos::TPagamentoVendaPdv;

namespace {

Currency dinheiro(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

struct Pagto
{
    int idNFCe;
    const char *valor;
    int idNumPag = 1;
    const char *meio = "";
    const char *parcelas = "0";
    int idFmaNFCe = 1;
    const char *pix = "";
    const char *tef = "";
};

TPagamentoVendaPdv linha(const Pagto &p)
{
    TPagamentoVendaPdv l;
    l.formaCadastrada = true;
    l.planoCadastrado = true;
    l.codigoFiscal = QString::number(p.idNFCe);
    l.descricao = QStringLiteral("FORMA %1").arg(p.idNFCe);
    l.parcelasPlano = QString::fromLatin1(p.parcelas);
    l.idForma = p.idFmaNFCe;
    l.id = p.idNumPag;
    l.valor = dinheiro(p.valor);
    l.meio = QString::fromLatin1(p.meio);
    l.pixAutorizacao = QString::fromLatin1(p.pix);
    l.tefAutorizacao = QString::fromLatin1(p.tef);
    return l;
}

TCartaoPagamentoVendaPdv cartao(const QString &bandeira, const QString &administradora,
                                const QString &documento, int formaEnvio = 1,
                                const QString &numAut = QStringLiteral("777"))
{
    return {bandeira, administradora, documento, formaEnvio, numAut};
}

// The document's data with the sale's change.
struct Dados : TDadosPagamentosNFCe
{
    Currency troco;
};

struct Resultado
{
    TNFe nfe;
    bool ok = false;
};

Resultado monta(const QList<Pagto> &pagtos, Dados d,
                const std::optional<TCartaoPagamentoVendaPdv> &dadosCartao = std::nullopt,
                const char *vNF = "0")
{
    Resultado r;
    r.nfe.Total.ICMSTot.vNF = dinheiro(vNF);
    TDadosVendaPdv venda;
    venda.cabecalho.troco = d.troco;
    for (const Pagto &p : pagtos) {
        venda.pagamentos.push_back(linha(p));
        venda.pagamentos.back().cartao = dadosCartao;
    }
    if (!d.hoje.isValid())
        d.hoje = QDate(2024, 6, 1);
    r.ok = PreenchePagamentosNFCe(r.nfe, venda, d);
    return r;
}

Dados dados(const char *total, const char *troco = "0")
{
    Dados d;
    d.totalNF = dinheiro(total);
    d.troco = dinheiro(troco);
    d.ufEmitente = QStringLiteral("SP");
    d.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
    return d;
}

QString codigo(const TpagCollectionItem &p)
{
    return FormaPagamentoToStr(p.tPag);
}

} // namespace

TEST(PagamentosNFCe, DinheiroComTrocoNoLayout400E310)
{
    Resultado r = monta({{1, "42.00"}}, dados("42.00", "8.00"));
    ASSERT_EQ(r.nfe.pag.Count(), 1);
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("01"));
    EXPECT_EQ(r.nfe.pag.Items(0).vPag, dinheiro("50.00"));
    EXPECT_EQ(r.nfe.pag.vTroco, dinheiro("8.00"));
    EXPECT_EQ(r.nfe.pag.Items(0).indPag, TfscIndicadorPagamento::ipVista);

    Dados d310 = dados("42.00", "8.00");
    d310.versao400 = false;
    r = monta({{1, "42.00"}}, d310);
    EXPECT_EQ(r.nfe.pag.Items(0).vPag, dinheiro("42.00"));
    EXPECT_EQ(r.nfe.pag.vTroco, Currency());
}

// Two cash rows: the change is added to the first one only, so that payments less change equal the total.
TEST(PagamentosNFCe, DuasLinhasDeDinheiroLevamOTrocoUmaVezSo)
{
    const Resultado r = monta({{1, "20.00", 1}, {1, "22.00", 2}}, dados("42.00", "8.00"));
    ASSERT_EQ(r.nfe.pag.Count(), 2);
    EXPECT_EQ(r.nfe.pag.Items(0).vPag, dinheiro("28.00"));
    EXPECT_EQ(r.nfe.pag.Items(1).vPag, dinheiro("22.00"));
    EXPECT_EQ(r.nfe.pag.Items(0).vPag + r.nfe.pag.Items(1).vPag - r.nfe.pag.vTroco, dinheiro("42.00"));
}

TEST(PagamentosNFCe, CodigosEIndicadores)
{
    const struct
    {
        Pagto p;
        const char *tPag;
        QString xPag;
        TfscIndicadorPagamento ind;
    } casos[] = {
        {{0, "1.00"}, "99", QStringLiteral("FORMA 0"), TfscIndicadorPagamento::ipVista},
        {{2, "1.00", 1, "", "3"}, "02", {}, TfscIndicadorPagamento::ipPrazo},
        {{5, "1.00", 1, "", ""}, "05", {}, TfscIndicadorPagamento::ipPrazo},
        {{15, "1.00"}, "15", {}, TfscIndicadorPagamento::ipVista},
        {{7, "1.00"}, "99", QStringLiteral("FORMA 7"), TfscIndicadorPagamento::ipVista},
        {{21, "1.00"}, "99", QStringLiteral("FORMA 21"), TfscIndicadorPagamento::ipVista},
        // a cash form settled by credit card ends as 03, after the card step: no card details
        {{1, "1.00", 1, "03"}, "03", {}, TfscIndicadorPagamento::ipVista},
        // the wallet form takes its means of payment
        {{99, "1.00", 1, "16", "0", 14}, "16", {}, TfscIndicadorPagamento::ipVista},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.p.idNFCe);
        const Resultado r =
            monta({c.p}, dados("1.00"), cartao(QStringLiteral("VISA"), QStringLiteral("Rede"), {}));
        ASSERT_EQ(r.nfe.pag.Count(), 1);
        EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QString::fromLatin1(c.tPag));
        EXPECT_EQ(r.nfe.pag.Items(0).xPag, c.xPag);
        EXPECT_EQ(r.nfe.pag.Items(0).indPag, c.ind);
        if (QByteArray(c.tPag) == "03") {
            EXPECT_EQ(r.nfe.pag.Items(0).tpIntegra, TtpIntegra::tiNaoInformado);
        }
    }
}

TEST(PagamentosNFCe, DetalhesDoCartao)
{
    // integrated through TEF: the TEF authorisation; the administrator's CNPJ
    Resultado r = monta(
        {{3, "30.00", 5, "", "1", 1, "", "TEF123"}}, dados("30.00"),
        cartao(QStringLiteral("MASTERCARD"), QStringLiteral("Rede"), QStringLiteral("01.027.058/0001-91")));
    const TpagCollectionItem &p = r.nfe.pag.Items(0);
    EXPECT_EQ(codigo(p), QStringLiteral("03"));
    EXPECT_EQ(p.indPag, TfscIndicadorPagamento::ipPrazo);
    EXPECT_EQ(p.tpIntegra, TtpIntegra::tiPagIntegrado);
    EXPECT_EQ(p.tBand, BandeiraCartaoPorNome(QStringLiteral("MASTERCARD")));
    EXPECT_EQ(p.cAut, QStringLiteral("TEF123"));
    EXPECT_EQ(p.CNPJ, QStringLiteral("01027058000191"));

    // typed by hand: not integrated, the typed authorisation, brand "other" without a name
    r = monta({{4, "30.00", 5, "", "0", 1, "", "TEF123"}}, dados("30.00"),
              cartao({}, {}, {}, 0, QStringLiteral("555")));
    EXPECT_EQ(r.nfe.pag.Items(0).tpIntegra, TtpIntegra::tiPagNaoIntegrado);
    EXPECT_EQ(r.nfe.pag.Items(0).tBand, TfscBandeiraCartao::bcOutros);
    EXPECT_EQ(r.nfe.pag.Items(0).cAut, QStringLiteral("555"));
    EXPECT_EQ(r.nfe.pag.Items(0).CNPJ, QString());
}

TEST(PagamentosNFCe, CarteirasDigitaisEPix)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // a wallet whose administrator is PIX (any case) is a PIX; with its code, an integrated one
    QString codigoLongo(200, QLatin1Char('x'));
    codigoLongo[0] = QLatin1Char('A');
    Resultado r = monta({{4, "10.00", 7, "", "0", 1, qPrintable(codigoLongo)}}, dados("10.00"),
                        cartao(QStringLiteral("Carteiras Digitais"), QStringLiteral("PiX"),
                               QStringLiteral("01027058000191")));
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("17"));
    EXPECT_EQ(r.nfe.pag.Items(0).cAut, codigoLongo.left(128));
    EXPECT_EQ(r.nfe.pag.Items(0).tpIntegra, TtpIntegra::tiPagIntegrado);
    EXPECT_EQ(r.nfe.pag.Items(0).CNPJ, QStringLiteral("01027058000191"));
    EXPECT_TRUE(hook->texts().isEmpty());

    // another administrator: a transfer
    r = monta({{4, "10.00"}}, dados("10.00"),
              cartao(QStringLiteral("Carteiras Digitais"), QStringLiteral("PicPay"), {}));
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("18"));

    // PIX without a code: static, with the "tPix" note 1
    r = monta({{17, "10.00"}}, dados("10.00"));
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("20"));
    ASSERT_EQ(r.nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(r.nfe.InfAdic.obsCont.Items(0).xCampo, QStringLiteral("tPix"));
    EXPECT_EQ(r.nfe.InfAdic.obsCont.Items(0).xTexto, QStringLiteral("1"));

    // PIX with a code before April 2024 in production: static too; in homologation integrated
    Dados antes = dados("10.00");
    antes.hoje = QDate(2024, 3, 31);
    r = monta({{17, "10.00", 3, "", "0", 1, "E123"}}, antes,
              cartao({}, QStringLiteral("Banco"), QStringLiteral("01027058000191")));
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("20"));
    ASSERT_EQ(r.nfe.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(r.nfe.InfAdic.obsCont.Items(0).xTexto, QStringLiteral("0"));
    EXPECT_EQ(r.nfe.InfAdic.obsCont.Items(1).xCampo, QStringLiteral("idPix"));
    EXPECT_EQ(r.nfe.InfAdic.obsCont.Items(1).xTexto, QStringLiteral("E123"));
    antes.homologacao = true;
    r = monta({{17, "10.00", 3, "", "0", 1, "E123"}}, antes,
              cartao({}, QStringLiteral("Banco"), QStringLiteral("01027058000191")));
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("17"));

    // integrated PIX whose administrator has no CNPJ: the notice, and the issuer's CNPJ
    r = monta({{17, "10.00", 3, "", "0", 1, "E123"}}, dados("10.00"),
              cartao({}, QStringLiteral("Banco X"), {}));
    EXPECT_EQ(r.nfe.pag.Items(0).CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "ATENÇÃO:\r\n\r\nPara atender corretamente a legislação da sua UF em pagamentos "
                  "com PIX integrado, configure um cliente com CNPJ no Cadastro da "
                  "Administradora de Cartão \"Banco X\".")});
}

TEST(PagamentosNFCe, DecretoDoRioGrandeDoSul)
{
    Dados d = dados("10.00");
    d.ufEmitente = QStringLiteral("RS");
    d.decreto56670 = true;
    Resultado r = monta({{18, "10.00", 1234}}, d);
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("18"));
    EXPECT_EQ(r.nfe.pag.Items(0).cAut, QStringLiteral("000001234"));
    EXPECT_EQ(r.nfe.pag.Items(0).CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(r.nfe.pag.Items(0).tpIntegra, TtpIntegra::tiPagIntegrado);

    // a PIX without code keeps what the decree set, as a static PIX
    r = monta({{17, "10.00", 55}}, d);
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("20"));
    EXPECT_EQ(r.nfe.pag.Items(0).cAut, QStringLiteral("000000055"));
    EXPECT_EQ(r.nfe.pag.Items(0).tpIntegra, TtpIntegra::tiPagIntegrado);

    // a card typed by hand with an authorisation becomes integrated
    r = monta({{3, "10.00", 9}}, d, cartao(QStringLiteral("VISA"), {}, {}, 0, QStringLiteral("999")));
    EXPECT_EQ(r.nfe.pag.Items(0).tpIntegra, TtpIntegra::tiPagIntegrado);

    // without the decree (or elsewhere) nothing of it
    d.decreto56670 = false;
    r = monta({{18, "10.00", 1234}}, d);
    EXPECT_EQ(r.nfe.pag.Items(0).cAut, QString());
}

// Payments over the total with no change recorded keep the total the items add up to; the excess goes out as
// the change, so that payments less change are the total.
TEST(PagamentosNFCe, PagamentoAcimaDoTotalSemTrocoVaiComoTrocoEOTotalFica)
{
    struct
    {
        QList<Pagto> pagtos;
        const char *troco;
    } casos[] = {
        {{{1, "5.00", 1}, {2, "5.01", 2}}, "0.01"},
        {{{1, "10.02"}}, "0.02"},
        {{{1, "10.00"}}, "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.troco);
        const Resultado r = monta(c.pagtos, dados("10.00"), {}, "10.00");
        EXPECT_EQ(r.nfe.Total.ICMSTot.vNF, dinheiro("10.00"));
        EXPECT_EQ(r.nfe.pag.vTroco, dinheiro(c.troco));
        Currency pago;
        for (int i = 0; i < r.nfe.pag.Count(); ++i)
            pago += r.nfe.pag.Items(i).vPag;
        EXPECT_EQ(pago - r.nfe.pag.vTroco, dinheiro("10.00"));
    }
}

TEST(PagamentosNFCe, VendaConvertidaDeCupomComPagamentoZero)
{
    Dados d = dados("25.00");
    d.convertidaDeCupom = true;
    const Resultado r = monta({{1, "0.00"}}, d, {}, "25.00");
    EXPECT_EQ(codigo(r.nfe.pag.Items(0)), QStringLiteral("99"));
    EXPECT_EQ(r.nfe.pag.Items(0).vPag, dinheiro("25.00"));
}
