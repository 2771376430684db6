// The card step of the closing against the TEF client stand-in of the file exchange: the mode chosen once,
// two cards by "tefdial" (the first confirmed at once, the second last), both last with "sitef", a PIX
// answer turning the row into the PIX form, a refused second card resumed at the next confirmation, the
// confirmation after the issue (also when the gift receipt failed), "Cancelar" on a sale not issued, the
// promotion restricted to card BINs, a payment the acquirer's terminal split into three rows, and the Zoop
// terminal.
#include "sequencia_fechamento_fixture.h"

#include "pos/sat/pdv/tsat.h"
#include "shared/payments/tef/tef_ambiente.h"
#include "shared/payments/tef/tef_processo.h"

using pos::fechamento::TCartaoPOS;
using pos::fechamento::TPartesCartoes;
using pos::fechamento::TTransacaoPOS;
using shared::tef::TProcessoTEF;
using test::TEFClientStandin;

namespace {

class CartoesFechamentoTest : public SequenciaFechamentoTest
{
protected:
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        for (const char *sql :
             {"update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (3, '03', "
              "'Cartão de Crédito')",
              "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (4, '04', "
              "'Cartão de Débito')",
              "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (17, '17', "
              "'Pagamento Instantâneo (PIX)')"})
            Executa(conexao(), QString::fromUtf8(sql));
        pg->qryPag = {{1, QStringLiteral("Dinheiro"), QStringLiteral("01"), {}, {}},
                      {3, QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), {}, {}},
                      {4, QStringLiteral("Cartão de Débito"), QStringLiteral("04"), {}, {}},
                      {17, QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"), {}, {}}};
    }

    // The TEF of the station: the file exchange with the stand-in, started and finalised as the card
    // step asks; the mode chooser answers "TEF" with the client `tipo`.
    void usaTEF(const QString &tipo)
    {
        // The previous surroundings go first: they put back the sleeper and the identifiers they replaced.
        tef.reset();
        amb.reset();
        amb = std::make_unique<test::AmbienteTEF>(tipo);
        tef = std::make_unique<TProcessoTEF>();
        escolhas = inicios = finais = 0;
        c.terminais = &terminais;
        c.tef = &tefTeste;
        terminais.temSolucoes = [] { return true; };
        terminais.escolheModo = [this, tipo](QString &modo, QString &tipoTEF) {
            ++escolhas;
            modo = QStringLiteral("TEF");
            tipoTEF = tipo;
            return true;
        };
        terminais.gravaTipoCartao = [this](const QString &v) { tipoCartao = v; };
        tefTeste.inicia = [this](const QString &t) -> TProcessoTEF * {
            ++inicios;
            tef->IniciaTEF(t, amb->ini, false);
            return tef->TEFAtivo() ? tef.get() : nullptr;
        };
        tefTeste.finaliza = [this] {
            ++finais;
            tef->FinalizaTEF();
        };
        hubTeste.mostraCartao = [this](Currency saque, Currency desconto) {
            saques << saque.toDouble();
            descontos << desconto.toDouble();
        };
    }

    TSequenciaFechamento comCartoes()
    {
        TSequenciaFechamento s = sequencia();
        s.cartoes = c;
        s.confirmacaoCartoes = nullptr; // the card step's own confirmation
        return s;
    }

    // "forma/descricao/bandeira/nsu/ultimo" of a row.
    QString linha(int n)
    {
        const pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(size_t(n - 1));
        const pos::TCartaoPagamentoVendaPdv c = p.CartaoLido();
        return QStringList{QString::number(p.idForma), p.descricao, c.bandeira, c.numeroAutorizacao,
                           p.tef.ultimoCartao ? "S" : "N"}
            .join(QLatin1Char('/'));
    }

    // The CRT requests the stand-in took.
    int pedidosCRT() const
    {
        int n = 0;
        for (const QString &r : amb->cliente->requisicoes())
            n += r.startsWith(QLatin1String("CRT")) ? 1 : 0;
        return n;
    }

    TPartesCartoes c;
    test::TTerminaisCartaoTeste terminais;
    test::TTefCartoesTeste tefTeste;
    test::TValidadorPagamentosTeste validador;
    std::unique_ptr<test::AmbienteTEF> amb;
    std::unique_ptr<TProcessoTEF> tef;
    int escolhas = 0, inicios = 0, finais = 0;
    QString tipoCartao;
    QList<double> saques, descontos;
};

// Two cards by the file exchange: with "tefdial" the first goes as not last (the client confirms it at
// once) and the second as the last, confirmed after the issue; with "sitef" both go as last.
TEST_F(CartoesFechamentoTest, DoisCartoesPorTEF)
{
    for (const QString tipo : {QStringLiteral("tefdial"), QStringLiteral("sitef")}) {
        SCOPED_TRACE(tipo.toStdString());
        SetUp();
        usaTEF(tipo);
        Pagamento(*gr, 0, "10", QStringLiteral("Cartão"));
        Pagamento(*gr, 0, "20", QStringLiteral("Cartão"));
        amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(1000, QStringLiteral("111")));
        amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(2000, QStringLiteral("222")));
        TSequenciaFechamento s = comCartoes();
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << amb->mensagens->texts().join('|').toStdString();
        EXPECT_EQ(escolhas, 1);
        EXPECT_EQ(tipoCartao, tipo);
        EXPECT_EQ(pg->sTipoTransacaoCartao, QStringLiteral("TEF"));
        const bool dial = tipo == QLatin1String("tefdial");
        EXPECT_EQ(linha(1), QStringLiteral("3/Cartão de Crédito/VISA/111/") + (dial ? "N" : "S"));
        EXPECT_EQ(linha(2), QStringLiteral("3/Cartão de Crédito/VISA/222/S"));
        EXPECT_EQ(pedidosCRT(), 2);
        // The first card of "tefdial" is confirmed when it is taken; the rest after the issue.
        const QStringList diario = amb->cliente->diario();
        ASSERT_FALSE(diario.isEmpty());
        if (dial)
            EXPECT_TRUE(diario.first().startsWith(QLatin1String("CNF;REDECARD;111")));
        EXPECT_TRUE(diario.last().startsWith(QLatin1String("CNF;REDECARD;222"))) << diario.join('|').toStdString();
        EXPECT_EQ(inicios, finais);
        const QString id = QString::number(s.Venda().id_NFVenda);
        EXPECT_EQ(valor(QStringLiteral("select list(TEF_BIN || ':' || coalesce(TEF_CODIGO_CARTAO, ''), ',') from "
                                       "TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + id),
                  QStringLiteral("411111:1234,411111:1234"));
    }
}

// A TEF answer with a PIX authorisation: the row becomes the hub's PIX form with its authorisation, and the
// hub's instalment step is asked for it.
TEST_F(CartoesFechamentoTest, RespostaComPIXViraFormaPIX)
{
    usaTEF(QStringLiteral("sitef"));
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    auto r = TEFClientStandin::Aprova(3000, QStringLiteral("333"));
    r.linhas.replace(3, QStringLiteral("011-000 = 220"));
    r.linhas << QStringLiteral("521-001 = PIXAUT123");
    amb->cliente->roteiro.push_back(r);
    QStringList parcelas;
    janelasTeste.lancaParcelamento = [&](const QString &descricao, pos::TParcelasAbertas &, Currency v,
                                         int controle) {
        parcelas << QStringLiteral("%1 %2 %3").arg(descricao).arg(v.toDouble()).arg(controle);
        return false; // cancelled: the confirmation stops
    };
    gr->Aberta.pagamentos.at(0).idControle = 7;
    TSequenciaFechamento s = comCartoes();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    EXPECT_TRUE(amb->mensagens->texts().contains(QStringLiteral(
        "O pagamento no TEF foi feito com PIX.\r\nA forma de pagamento no sistema será alterada para PIX também.")));
    const pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(0);
    EXPECT_EQ(p.idForma, 17);
    EXPECT_EQ(p.codigoFiscal, QStringLiteral("17"));
    EXPECT_EQ(p.descricao, QStringLiteral("Pagamento Instantâneo (PIX)"));
    EXPECT_EQ(p.pixAutorizacao, QStringLiteral("PIXAUT123"));
    EXPECT_EQ(p.CartaoLido().numeroAutorizacao, QStringLiteral("PIXAUT123"));
    EXPECT_EQ(parcelas, QStringList{QStringLiteral("Pagamento Instantâneo (PIX) 30 7")});
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(inicios, finais);
}

// The bank connection's PIX form shares the code "17": a terminal's PIX answer still goes to the plain PIX
// form (the bank's would place an order for money already taken).
TEST_F(CartoesFechamentoTest, PIXDoTerminalNuncaVaiParaOPIXDoBanco)
{
    Executa(conexao(), QString::fromUtf8("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) "
                                         "values (916, '17', 'Conexão Itaú (PIX)') matching (ID_FMANFCE)"));
    pg->qryPag.insert(pg->qryPag.begin() + 1, {916, QStringLiteral("Conexão Itaú (PIX)"), QStringLiteral("17"), {}, {}});
    usaTEF(QStringLiteral("sitef"));
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    auto r = TEFClientStandin::Aprova(3000, QStringLiteral("333"));
    r.linhas.replace(3, QStringLiteral("011-000 = 220"));
    r.linhas << QStringLiteral("521-001 = PIXAUT123");
    amb->cliente->roteiro.push_back(r);
    janelasTeste.lancaParcelamento = [](const QString &, pos::TParcelasAbertas &, Currency, int) {
        return false;
    };
    TSequenciaFechamento s = comCartoes();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    const pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(0);
    EXPECT_EQ(p.idForma, 17);
    EXPECT_EQ(p.descricao, QStringLiteral("Pagamento Instantâneo (PIX)"));
    Executa(conexao(), QStringLiteral("delete from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 916"));
}

// The second card refused: the first stays approved and the next confirmation sends only the second.
TEST_F(CartoesFechamentoTest, SegundoCartaoRecusadoRetomaSoOAberto)
{
    usaTEF(QStringLiteral("tefdial"));
    Pagamento(*gr, 0, "10", QStringLiteral("Cartão"));
    Pagamento(*gr, 0, "20", QStringLiteral("Cartão"));
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(1000, QStringLiteral("111")));
    amb->cliente->roteiro.push_back(TEFClientStandin::Recusa(QStringLiteral("TRANSACAO NEGADA")));
    {
        TSequenciaFechamento s = comCartoes();
        EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    }
    EXPECT_EQ(linha(1), QStringLiteral("3/Cartão de Crédito/VISA/111/N"));
    EXPECT_EQ(linha(2), QStringLiteral("0/Cartão///N"));
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(pedidosCRT(), 2);
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(2000, QStringLiteral("222")));
    TSequenciaFechamento s = comCartoes();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_EQ(escolhas, 1); // the mode of the first confirmation is used again
    EXPECT_EQ(pedidosCRT(), 3);
    EXPECT_TRUE(amb->cliente->diario().last().startsWith(QLatin1String("CNF;REDECARD;222")));
    EXPECT_EQ(linha(1), QStringLiteral("3/Cartão de Crédito/VISA/111/N"));
    EXPECT_EQ(linha(2), QStringLiteral("3/Cartão de Crédito/VISA/222/S"));
    EXPECT_EQ(inicios, finais);
}

// A sale recorded but not issued with a TEF card: "Cancelar" undoes it (NCN) and stores "N"; "Confirmar"
// confirms it (CNF) and stores "S".
TEST_F(CartoesFechamentoTest, NaoEmitidaConfirmaOuCancelaOsCartoes)
{
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        SetUp();
        usaTEF(QStringLiteral("tefdial"));
        emissor->emite = [](int, Currency, bool) { return false; };
        tef->Ganchos().confirmaDocPendente = [confirma](const QString &) { return confirma; };
        Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
        amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(3000, QStringLiteral("444")));
        TSequenciaFechamento s = comCartoes();
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
        EXPECT_FALSE(s.Emitida());
        const QStringList diario = amb->cliente->diario();
        ASSERT_EQ(diario.size(), 1);
        EXPECT_TRUE(diario.first().startsWith(confirma ? QLatin1String("CNF;REDECARD;444")
                                                       : QLatin1String("NCN;REDECARD;444")));
        EXPECT_EQ(valor(QStringLiteral("select TRANSACAO_CONFIRMADA from TB_NFVENDA_FMAPAGTO_NFCE where "
                                       "ID_NFVENDA = ") +
                        QString::number(s.Venda().id_NFVenda)),
                  confirma ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(inicios, finais);
    }
}

// The gift receipt failing after the commit: its message, the sale recorded, and the TEF client still
// receives the confirmation of the card.
TEST_F(CartoesFechamentoTest, FalhaDoComprovanteDePresenteAindaConfirmaOCartao)
{
    usaTEF(QStringLiteral("tefdial"));
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(3000, QStringLiteral("666")));
    TSequenciaFechamento s = comCartoes();
    s.acoesPosVenda = {{QStringLiteral("Comprovante de presente"),
                        [](const TDados_NF &) -> void { throw std::runtime_error("impressora ausente"); }}};
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_TRUE(s.Emitida());
    EXPECT_TRUE(amb->mensagens->texts().contains(QStringLiteral("Comprovante de presente: impressora ausente")))
        << amb->mensagens->texts().join('|').toStdString();
    EXPECT_EQ(vendas(), 1);
    const QStringList diario = amb->cliente->diario();
    ASSERT_EQ(diario.size(), 1);
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("CNF;REDECARD;666"))) << diario.first().toStdString();
    EXPECT_EQ(inicios, finais);
}

// An issued sale taken by TEF: the control file records that the document went out before the receipt is
// printed; the card is confirmed after the printouts.
TEST_F(CartoesFechamentoTest, EnvioDoDocumentoNoArquivoTEFAntesDoCupom)
{
    usaTEF(QStringLiteral("tefdial"));
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(3000, QStringLiteral("667")));
    TSequenciaFechamento s = comCartoes();
    QStringList noCupom;
    int confirmacoesNoCupom = -1;
    s.acoesPosVenda = {{QStringLiteral("Cupom"), [&](const TDados_NF &) {
                            noCupom = amb->LinhasTEF();
                            confirmacoesNoCupom = int(amb->cliente->diario().size());
                        }}};
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_TRUE(s.Emitida());
    EXPECT_TRUE(noCupom.contains(QStringLiteral("TEFOK"))) << noCupom.join('|').toStdString();
    EXPECT_EQ(confirmacoesNoCupom, 0);
    const QStringList diario = amb->cliente->diario();
    ASSERT_EQ(diario.size(), 1);
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("CNF;REDECARD;667"))) << diario.first().toStdString();
    EXPECT_EQ(inicios, finais);
}

// A card whose BIN is outside the accepted promotion: the message, the TEF transaction undone, the row open
// again, nothing recorded and the hub open; a BIN of the promotion goes on.
TEST_F(CartoesFechamentoTest, PromocaoPorBinDoCartao)
{
    Executa(conexao(), QStringLiteral("delete from TB_PROMOCOES_FORMA_PGTO"));
    Executa(conexao(), QStringLiteral("update or insert into TB_PROMOCOES (ID, TIPO) values (90, 'BIN')"));
    Executa(conexao(), QStringLiteral("insert into TB_PROMOCOES_FORMA_PGTO (ID, DESCRICAO, PROMOCOES_ID, "
                                      "CODIGO_TIPO_PGTO) values (1, 'Crédito', 90, 10)"));
    for (const QString bin : {QStringLiteral("522222"), QStringLiteral("411111")}) {
        SCOPED_TRACE(bin.toStdString());
        SetUp();
        Executa(conexao(), QStringLiteral("delete from TB_PROMOCOES_FORMA_PGTO_BIN"));
        Executa(conexao(), QStringLiteral("insert into TB_PROMOCOES_FORMA_PGTO_BIN (PROMOCOES_FORMA_PGTO_ID, BIN) "
                                          "values (1, '%1')")
                               .arg(bin));
        usaTEF(QStringLiteral("tefdial"));
        Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
        amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(3000, QStringLiteral("555")));
        TSequenciaFechamento s = comCartoes();
        s.promocaoBin = 90;
        const bool participa = bin == QLatin1String("411111");
        EXPECT_EQ(s.Executa(), participa ? TResultadoFechamento::Gravada : TResultadoFechamento::Parada);
        const QString aviso = QStringLiteral("Atenção!\rO cliente efetuou o pagamento com um cartão não participante "
                                             "da promoção.\rÉ necessário realizar a transação novamente. ");
        EXPECT_EQ(amb->mensagens->texts().contains(aviso), !participa);
        const QStringList diario = amb->cliente->diario();
        ASSERT_EQ(diario.size(), 1);
        EXPECT_TRUE(diario.first().startsWith(participa ? QLatin1String("CNF;") : QLatin1String("NCN;")));
        EXPECT_EQ(vendas(), participa ? 1 : 0);
        EXPECT_EQ(hubFechado, participa ? 1 : 0);
        if (!participa)
            EXPECT_EQ(linha(1), QStringLiteral("0/Cartão///N"));
        EXPECT_EQ(inicios, finais);
    }
}

// A payment of 100,00 the acquirer's terminal split into three transactions: rows s, s + 0,1 and s + 0,2
// with their own amounts, ids and authorisations, the POS form shown once.
TEST_F(CartoesFechamentoTest, PagamentoDesmembradoNoPOSDaAdquirente)
{
    pg->DefineTotal(Currency(100));
    Pagamento(*gr, 0, "100", QStringLiteral("Cartão"));
    int formas = 0;
    c.terminais = &terminais;
    terminais.temSolucoes = [] { return true; };
    terminais.escolheModo = [](QString &modo, QString &) {
        modo = QStringLiteral("STONE");
        return true;
    };
    terminais.pagaPOS = [&](TCartaoPOS &cartao) {
        ++formas;
        EXPECT_EQ(cartao.modo, QStringLiteral("STONE"));
        EXPECT_EQ(cartao.numeroCartao, QStringLiteral("Cartão 1/1"));
        EXPECT_EQ(cartao.valor, Currency(100));
        cartao.operacao = QStringLiteral("Crédito");
        cartao.bandeira = QStringLiteral("visa");
        cartao.administradora = QStringLiteral("stone");
        cartao.numAutorizacao = QStringLiteral("AUT");
        cartao.portador = QStringLiteral("sem conta");
        for (int k = 0; k < 3; ++k)
            cartao.transacoes.push_back({QStringLiteral("or_%1").arg(k), QStringLiteral("ch_%1").arg(k),
                                         QStringLiteral("st_%1").arg(k), QStringLiteral("A%1").arg(k),
                                         QStringLiteral("SN%1").arg(k), Currency(k == 0 ? 50 : 25)});
        return true;
    };
    int totais = 0;
    hubTeste.atualizaTotais = [&] { ++totais; };
    TSequenciaFechamento s = comCartoes();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join('|').toStdString();
    EXPECT_EQ(formas, 1);
    EXPECT_EQ(totais, 3);
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(
        Linhas(
            conexao(),
            QStringLiteral(
                "select ID_FMANFCE || ' ' || cast(VLR_PAGTO as numeric(18,2)) from TB_NFVENDA_FMAPAGTO_NFCE "
                "where ID_NFVENDA = %1 order by ID_NUMPAG")
                .arg(id)),
        (QStringList{"3 50.00", "3 25.00", "3 25.00"}));
    QStringList linhas;
    for (const pos::TPagamentoAberto &p : gr->Aberta.pagamentos) {
        const pos::TCartaoPagamentoVendaPdv c = p.CartaoLido();
        linhas << QStringList{QString::number(p.sequencia.toDouble()),
                              QString::number(p.valor.toDouble()),
                              c.stoneId,
                              c.pedidoId,
                              c.cobrancaId,
                              p.numeroPagamentoCartao,
                              c.posSerial,
                              c.bandeira,
                              QString::number(c.formaEnvio),
                              QString::number(p.idPortador)}
                      .join(QLatin1Char(' '));
    }
    EXPECT_EQ(linhas, (QStringList{"1 50 st_0 or_0 ch_0 A0 SN0 VISA 3 1", "1.1 25 st_1 or_1 ch_1 A1 SN1 VISA 3 1",
                                   "1.2 25 st_2 or_2 ch_2 A2 SN2 VISA 3 1"}));
}

// A card step handed no terminals takes the mode "POS" without the chooser and has no POS form; one handed
// the terminals and no TEF has no TEF: each says "not available" and the confirmation stops, the row still
// open.
TEST_F(CartoesFechamentoTest, SemTerminaisOuSemTEFNaoDisponivel)
{
    const QString aviso = QStringLiteral("Ainda não disponível nesta versão");
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    Currency juros;
    c = {};
    EXPECT_FALSE(pos::fechamento::PagaCartoes(*pg, c, juros));
    EXPECT_EQ(pg->sTipoTransacaoCartao, QStringLiteral("POS"));
    EXPECT_TRUE(hook->texts().contains(aviso)) << hook->texts().join('|').toStdString();
    EXPECT_EQ(linha(1), QStringLiteral("0/Cartão///N"));

    SetUp();
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    terminais = {};
    c = {};
    c.terminais = &terminais;
    terminais.temSolucoes = [] { return true; };
    terminais.escolheModo = [](QString &modo, QString &tipoTEF) {
        modo = QStringLiteral("TEF");
        tipoTEF = QStringLiteral("sitef");
        return true;
    };
    terminais.gravaTipoCartao = [this](const QString &v) { tipoCartao = v; };
    EXPECT_FALSE(pos::fechamento::PagaCartoes(*pg, c, juros));
    EXPECT_EQ(tipoCartao, QStringLiteral("sitef"));
    EXPECT_TRUE(hook->texts().contains(aviso)) << hook->texts().join('|').toStdString();
    EXPECT_EQ(linha(1), QStringLiteral("0/Cartão///N"));
}

} // namespace

namespace {

// The Zoop terminal: an approved credit or debit answer turns the card row into its form, sent as 2, with the
// brand, transaction and instalments; a refusal stops the confirmation with the row still open.
TEST_F(CartoesFechamentoTest, TerminalZoop)
{
    const struct
    {
        bool aprova;
        const char *tipo;
        TResultadoFechamento resultado;
        const char *linha, *envio;
    } casos[] = {{true, "C", TResultadoFechamento::Gravada, "3/Cartão de Crédito/MASTERCARD/Z77/N", "2"},
                 {true, "D", TResultadoFechamento::Gravada, "4/Cartão de Débito/MASTERCARD/Z77/N", "2"},
                 {false, "C", TResultadoFechamento::Parada, "0/Cartão///N", ""}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + (k.aprova ? " aprovado" : " recusado"));
        SetUp();
        c = {};
        terminais = {};
        c.terminais = &terminais;
        terminais.temSolucoes = [] { return true; };
        terminais.escolheModo = [](QString &modo, QString &) {
            modo = QStringLiteral("Zoop");
            return true;
        };
        QList<double> valores;
        terminais.pagaZoop = [&](Currency v, pos::fechamento::TRespostaZoop &r) {
            valores << v.toDouble();
            r = {QStringLiteral("MASTERCARD"), QStringLiteral("Z77"), QStringLiteral("ZOOP"),
                 QString::fromLatin1(k.tipo), 2};
            return k.aprova;
        };
        Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
        TSequenciaFechamento s = comCartoes();
        EXPECT_EQ(s.Executa(), k.resultado) << hook->texts().join('|').toStdString();
        EXPECT_EQ(valores, QList<double>{30});
        EXPECT_EQ(linha(1), QString::fromUtf8(k.linha));
        // (empty: no card data written on the row)
        const pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(0);
        EXPECT_EQ(p.cartao ? QString::number(p.cartao->formaEnvio) : QString(), QLatin1String(k.envio));
        EXPECT_EQ(vendas(), k.aprova ? 1 : 0);
    }
}

} // namespace

namespace {

// The Ceará payment validator around the TEF: each card still to be taken gets its payment id before the
// client is started (a local id marked as such), the approved cards' data follows the TEF walk (last digits
// 0 when a card failed, 1234 when all went through) and is told once; a refused id stops before the TEF.
// Another station never asks the validator.
TEST_F(CartoesFechamentoTest, ValidadorDePagamentosDoCearaEmVoltaDoTEF)
{
    usaTEF(QStringLiteral("sitef"));
    pg->DefineTotal(Currency(30));
    Pagamento(*gr, 0, "10", QStringLiteral("Cartão"));
    Pagamento(*gr, 0, "20", QStringLiteral("Cartão"));
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(1000, QStringLiteral("111")));
    amb->cliente->roteiro.push_back(TEFClientStandin::Recusa(QStringLiteral("TRANSACAO NEGADA")));
    QStringList pedidos, relatos, esperas;
    QList<int> respostas = {5, -6};
    c.baseIcmsVFPe = Currency(25);
    c.validador = &validador;
    c.tela = &telaTeste;
    validador.enviarPagamento = [&](Currency base, Currency valor) {
        pedidos << QStringLiteral("%1 %2").arg(base.toDouble()).arg(valor.toDouble());
        return respostas.isEmpty() ? 0 : respostas.takeFirst();
    };
    validador.enviaStatusPagamento = [&](const pos::fechamento::TStatusPagamentoVFPe &v) {
        relatos << QStringLiteral("%1 %2 %3 %4").arg(v.idPagamento).arg(v.local ? "S" : "N")
                       .arg(v.ultimosQuatroDigitos).arg(v.valor.toDouble());
        return 70 + v.idPagamento;
    };
    telaTeste.aguarde = [&](const QString &t) { esperas << t; };
    Currency juros;
    EXPECT_FALSE(pos::fechamento::PagaCartoes(*pg, c, juros));
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("25 10"), QStringLiteral("25 20")}));
    EXPECT_EQ(relatos, QStringList{QStringLiteral("5 N 0 10")});
    EXPECT_TRUE(esperas.contains(QStringLiteral("Solicitando pagamento ao VFPe...")));
    EXPECT_TRUE(esperas.contains(QStringLiteral("Validando pagamento no VFPe...")));
    // (the sale's rows read afresh: the last part of the test starts a new sale)
    const auto vfpe = [&](int linha) { return gr->Aberta.pagamentos.at(size_t(linha - 1)).vfpe; };
    EXPECT_EQ(vfpe(1).id, 75);
    EXPECT_EQ(vfpe(2).idPagamento, 6);
    EXPECT_TRUE(vfpe(2).local);

    // The next confirmation: no new id, only the second card sent, and only it reported.
    pedidos.clear();
    relatos.clear();
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(2000, QStringLiteral("222")));
    EXPECT_TRUE(pos::fechamento::PagaCartoes(*pg, c, juros));
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(relatos, QStringList{QStringLiteral("6 S 1234 20")});
    EXPECT_EQ(pedidosCRT(), 3);

    // A refused id: nothing goes to the TEF.
    SetUp();
    usaTEF(QStringLiteral("sitef"));
    validador.enviarPagamento = [](Currency, Currency) { return 0; };
    validador.enviaStatusPagamento = [&](const pos::fechamento::TStatusPagamentoVFPe &) {
        relatos << QStringLiteral("relato");
        return 1;
    };
    relatos.clear();
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão"));
    EXPECT_FALSE(pos::fechamento::PagaCartoes(*pg, c, juros));
    EXPECT_EQ(pedidosCRT(), 0);
    EXPECT_TRUE(relatos.isEmpty());
    EXPECT_EQ(vfpe(1).idPagamento, 0);

    // The closing of a station outside Ceará (or not on CF-e) never asks the validator.
    int chamadas = 0;
    validador.enviarPagamento = [&](Currency, Currency) {
        ++chamadas;
        return 0;
    };
    amb->cliente->roteiro.push_back(TEFClientStandin::Aprova(3000, QStringLiteral("333")));
    TSequenciaFechamento s = comCartoes();
    s.ufEmitente = QStringLiteral("CE");
    s.tipoDocumento = QStringLiteral("NFC-e");
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada) << amb->mensagens->texts().join('|').toStdString();
    EXPECT_EQ(chamadas, 0);
}

// A card taken on a POS in Ceará goes through the validator's card dialog, with the sale's ICMS base; when
// the validator recorded another amount than the row's, the row takes it and the card is not taken (the
// fiscal document must carry what was paid); the same amount goes on.
TEST_F(CartoesFechamentoTest, CartaoNoPOSDoCearaConfereOValorRegistradoNoValidador)
{
    for (const char *registrado : {"18", "20"}) {
        SCOPED_TRACE(registrado);
        SetUp();
        pg->DefineTotal(Currency(20));
        Pagamento(*gr, 0, "20", QStringLiteral("Cartão"));
        c.baseIcmsVFPe = Currency(15);
        c.validador = &validador;
        c.terminais = &terminais;
        terminais.temSolucoes = [] { return false; };
        terminais.pagaPOS = [&](TCartaoPOS &cartao) {
            EXPECT_TRUE(cartao.validadorCE);
            EXPECT_EQ(cartao.baseIcms, Currency(15));
            pos::sat::TSat::TLinhaVFPe linha;
            linha.ValorPagamento = Currency(std::atoi(registrado));
            linha.Parcelas = 1;
            pos::sat::TSat sat(1, &conexao());
            cartao.idVFPe = sat.GravaVFPe(linha);
            cartao.idPagamentoVFPe = 555;
            cartao.operacao = QStringLiteral("Débito");
            cartao.bandeira = QStringLiteral("elo");
            cartao.numAutorizacao = QStringLiteral("NSU-5");
            return true;
        };
        Currency juros;
        const bool igual = QLatin1String(registrado) == QLatin1String("20");
        hook->clear();
        EXPECT_EQ(pos::fechamento::PagaCartoes(*pg, c, juros), igual);
        const QString aviso =
            QStringLiteral("O pagamento feito no POS foi em um valor diferente do registrado no "
                           "documento fiscal. Não é possível prosseguir com a emissão.");
        EXPECT_EQ(hook->texts().contains(aviso), !igual) << hook->texts().join('|').toStdString();
        const pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(0);
        EXPECT_EQ(p.valor, Currency(std::atoi(registrado)));
        EXPECT_EQ(p.idForma, igual ? 4 : 0);
        Executa(conexao(), QStringLiteral("delete from TB_VFPE"));
    }
}

// A card taken on a POS in Ceará keeps on its row the payment the validator registered: the queue's id, or
// the local one (given negative by the dialog), and the card data's record, which the recording stores and
// the issue tells the validator of.
TEST_F(CartoesFechamentoTest, CartaoNoPOSDoCearaGuardaOPagamentoDoValidador)
{
    struct Caso
    {
        int idPagamento;
        int esperado;
        bool local;
    };
    for (const Caso caso : {Caso{555, 555, false}, Caso{-321, 321, true}}) {
        SCOPED_TRACE(caso.idPagamento);
        SetUp();
        pg->DefineTotal(Currency(20));
        Pagamento(*gr, 0, "20", QStringLiteral("Cartão"));
        c.baseIcmsVFPe = Currency(15);
        c.validador = &validador;
        c.terminais = &terminais;
        terminais.temSolucoes = [] { return false; };
        int registro = 0;
        terminais.pagaPOS = [&](TCartaoPOS &cartao) {
            pos::sat::TSat::TLinhaVFPe linha;
            linha.ValorPagamento = Currency(20);
            linha.Parcelas = 1;
            pos::sat::TSat sat(1, &conexao());
            registro = sat.GravaVFPe(linha);
            cartao.idVFPe = registro;
            cartao.idPagamentoVFPe = caso.idPagamento;
            cartao.operacao = QStringLiteral("Débito");
            cartao.bandeira = QStringLiteral("visa");
            cartao.numAutorizacao = QStringLiteral("NSU-7");
            return true;
        };
        Currency juros;
        EXPECT_TRUE(pos::fechamento::PagaCartoes(*pg, c, juros)) << hook->texts().join('|').toStdString();
        const pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(0);
        EXPECT_EQ(p.idForma, 4);
        ASSERT_GT(registro, 0);
        EXPECT_EQ(p.vfpe.idPagamento, caso.esperado);
        EXPECT_EQ(p.vfpe.local, caso.local);
        EXPECT_EQ(p.vfpe.id, registro);
        Executa(conexao(), QStringLiteral("delete from TB_VFPE"));
    }
}

// The ICMS base the validator receives: each item's value less its discount (not less it when the discount
// is conditional), in cents, times its tax rule's base share.
TEST_F(CartoesFechamentoTest, BaseIcmsDoValidadorValorDosItensVezesABaseDaRegra)
{
    struct Item
    {
        const char *qtd, *unit, *desc, *cti;
    };
    // 3 × 3,333 − 1 → 9,00 (rounded) × 100 %; 2 × 10,00 × 40 %; any further row of the sale worth nothing.
    const Item itens[] = {{"3", "3.333", "1", "T1"}, {"2", "10", "0", "T2"}};
    auto &p = gr->Aberta.itens.linhas;
    ASSERT_GE(p.size(), 1u);
    while (p.size() < 2) {
        pos::TItemVendaPdv novo;
        novo.numero = p.back().numero + 1;
        gr->Aberta.itens.Acrescenta(novo);
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Item it = i < 2 ? itens[i] : Item{"0", "0", "0", "T1"};
        p[i].quantidade = Dinheiro(it.qtd);
        p[i].unitario = Dinheiro(it.unit);
        p[i].descontoItem = Dinheiro(it.desc);
        p[i].aberto.ctiCfe = QString::fromLatin1(it.cti);
    }
    const auto base = [](const QString &cti) { return cti == QLatin1String("T1") ? Currency(100) : Currency(40); };
    EXPECT_EQ(pos::fechamento::CalculaBaseIcmsVFPe(p, false, base), Dinheiro("17"));
    EXPECT_EQ(pos::fechamento::CalculaBaseIcmsVFPe(p, true, base), Dinheiro("18"));
    // A promotion's discount on the second item comes off as the item's own discount does: (20 - 5) x 40 %.
    p[1].descontoPromocao = Currency(5);
    EXPECT_EQ(pos::fechamento::CalculaBaseIcmsVFPe(p, false, base), Dinheiro("15"));
    EXPECT_EQ(pos::fechamento::CalculaBaseIcmsVFPe(p, true, base), Dinheiro("18"));
}

} // namespace
