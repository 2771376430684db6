/*
 * Checks how card and PIX payments of an invoice become TDadosTEF records, how those records go
 * into the payment rows and back, and how the pending ones are confirmed or undone at the TEF
 * client. Records come from two sources, DadosTEFResposta for TEF answers and DadosTEFPOS for POS
 * dialogs, and GuardaDadosTEF puts them in a list by payment number. That list then feeds the lock
 * rule, the payment dataset and the dataset of pending transactions. The client tests run a
 * TProcessoTEF against the scripted client of AmbienteTEF and read its journal to see what was
 * sent and in which order. The last tests cover the choice of instalment plan and the PIX notice,
 * which need no client.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/card/confirmacao_tef_nfvenda.h"
#include "platform/dataset/client_dataset.h"
#include "shared/payments/tef/tef_processo.h"
#include "tef_ambiente.h"

using namespace tavil;
using namespace tavil::backoffice::sale_card;
using platform::Currency;
using platform::dataset::ClientDataSet;
using shared::tef::TProcessoTEF;
using shared::tef::TResposta_TEF;
using test::AmbienteTEF;
using test::TEFClientStandin;

namespace {

// The invoice's payment rows with their card columns.
void CriaPagamentos(ClientDataSet &p)
{
    // AplicaDadosTEFPagamento and CarregaTransacoesTEF are both run on this layout. It has no
    // column for the operation, so that part of a record cannot survive a round trip through the
    // rows.
    p.addField(QStringLiteral("ID_NUMPAG"), platform::ftInteger);
    p.addField(QStringLiteral("ID_PARCELA"), platform::ftSmallint);
    p.addField(QStringLiteral("ID_BANDEIRA"), platform::ftInteger);
    p.addField(QStringLiteral("ID_ADMINISTRADORA"), platform::ftInteger);
    p.addField(QStringLiteral("NUM_AUT"), platform::ftString, 32);
    p.addField(QStringLiteral("FORMA_ENVIO"), platform::ftSmallint);
    p.addField(QStringLiteral("POS_SERIAL"), platform::ftString, 20);
    p.addField(QStringLiteral("PIX_COD_AUTORIZACAO"), platform::ftString, 100);
    p.addField(QStringLiteral("TEF_BIN"), platform::ftString, 6);
    p.addField(QStringLiteral("TEF_CODIGO_CARTAO"), platform::ftString, 4);
    p.addField(QStringLiteral("TEF_CODIGO_AUTORIZACAO"), platform::ftString, 25);
    p.addField(QStringLiteral("VLR_SAQUE"), platform::ftBCD);
    p.addField(QStringLiteral("TRANSACAO_CONFIRMADA"), platform::ftString, 1);
    p.createDataSet();
}

// Builds an approved answer in which the payment form, the transaction number and the PIX code
// vary. The remaining values are fixed, and the tests below compare against them literally
// (REDECARD, FIN1, 545454, a withdrawal of 5), so a change here must be carried into those checks.
TResposta_TEF Resposta(int formaPag, const QString &nsu, const QString &pix = QString())
{
    TResposta_TEF r;
    r.Result = true;
    r.ID_FormaPag = formaPag;
    r.Num_Transacao = nsu;
    r.CodAut_PIX = pix;
    r.Portador = QStringLiteral("REDECARD");
    r.Finalizacao = QStringLiteral("FIN1");
    r.Data = QStringLiteral("31122026");
    r.Hora = QStringLiteral("101010");
    r.ValorTot = QStringLiteral("2500");
    r.TEF_Bin = QStringLiteral("545454");
    r.TEF_CartaoCodigo = QStringLiteral("1234");
    r.Cod_Autorizacao = QStringLiteral("654321");
    r.TEF_Saque = Currency(5);
    r.Num_Parcelas = 3;
    return r;
}

} // namespace

TEST(DadosTEFNFVenda, TheLastCardOfEachClient)
{
    // Three cards through TEF Dial: False, False, True; through the SiTef client always True.
    for (int n = 1; n <= 3; ++n) {
        // With three cards the tefdial results are false, false, true for n = 1, 2, 3. Both n and
        // the total are counted from 1.
        EXPECT_EQ(UltimoCartaoTEF(QStringLiteral("tefdial"), n, 3), n == 3);
        EXPECT_TRUE(UltimoCartaoTEF(QStringLiteral("sitef"), n, 3));
    }
}

TEST(DadosTEFNFVenda, RecordsOfTEFAnswersAndPOSDialogs)
{
    // The three ids arrive in the order card brand, administrator, holder, which the checks on 7,
    // 8 and 9 pin down. Form 3 gives the credit operation, and form 4 below gives debit.
    const TDadosTEF credito = DadosTEFResposta(Resposta(3, QStringLiteral("111")), QStringLiteral("tefdial"), false,
                                               {7, 8, 9});
    EXPECT_EQ(credito.Operacao, QStringLiteral("Crédito"));
    EXPECT_EQ(credito.Forma_Envio, 1);
    EXPECT_EQ(credito.TEF_Confirmado, QStringLiteral("P"));
    EXPECT_EQ(credito.Num_Aut, QStringLiteral("111"));
    EXPECT_EQ(credito.Num_Parcelas, 3);
    EXPECT_EQ(credito.Saque, Currency(5));
    // The answer carries 3 instalments but no plan id, so the plan stays 0 here. ParcelamentoDoTEF
    // is what looks a plan up from the instalment count.
    EXPECT_EQ(credito.ID_Parcela, 0);
    EXPECT_EQ(credito.ID_Bandeira, 7);
    EXPECT_EQ(credito.ID_Administradora, 8);
    EXPECT_EQ(credito.ID_Portador, 9);
    EXPECT_EQ(credito.TEF_bin, QStringLiteral("545454"));
    EXPECT_EQ(credito.TEF_codigo_autorizacao, QStringLiteral("654321"));
    EXPECT_EQ(DadosTEFResposta(Resposta(4, QStringLiteral("1")), QStringLiteral("sitef"), true, {}).Operacao,
              QStringLiteral("Débito"));
    // The form is still 3, as for credit, yet the operation becomes PIX: a filled PIX code takes
    // precedence over the payment form.
    const TDadosTEF pix = DadosTEFResposta(Resposta(3, QString(), QStringLiteral("E1234")), QStringLiteral("sitef"),
                                           true, {});
    EXPECT_EQ(pix.Operacao, QStringLiteral("PIX"));
    EXPECT_EQ(pix.PIX_Cod_Autorizacao, QStringLiteral("E1234"));

    // One POS dialog case: the solution and operation chosen, then the operation stored in the
    // record, the expected sending form, and whether the authorisation number must land in the PIX
    // field instead of Num_Aut.
    struct C
    {
        const char *solucao, *operacao;
        const char *operacaoGuardada;
        int formaEnvio;
        bool numAutNoPIX;
    };
    // Voucher and the BanriCompras debit are both stored as plain debit. POS gives sending form 0
    // and Daxo gives 4.
    const C casos[] = {{"POS", "Crédito", "Crédito", 0, false},
                       {"POS", "Voucher", "Débito", 0, false},
                       {"Daxo", "PIX", "PIX", 4, true},
                       {"Daxo", "Débito BanriCompras", "Débito", 4, false}};
    for (const C &c : casos) {
        TResultadoPOS pos;
        pos.solucao = QString::fromLatin1(c.solucao);
        // The operation names hold accented letters in UTF-8. Decoding them as Latin-1 would turn
        // each accented letter into two characters and the comparisons would fail.
        pos.operacao = QString::fromUtf8(c.operacao);
        pos.numAut = QStringLiteral("998877");
        pos.serial = QStringLiteral("SN1");
        pos.idParcela = 4;
        pos.idPortador = 2;
        pos.preDatado = QDate(2027, 1, 30);
        // The holder id is 0 in this argument but 2 in the dialog result, and the record must end
        // up with 2. Brand and administrator come from the argument.
        const TDadosTEF d = DadosTEFPOS(pos, {5, 6, 0});
        EXPECT_EQ(d.Operacao, QString::fromUtf8(c.operacaoGuardada)) << c.operacao;
        EXPECT_EQ(d.Forma_Envio, c.formaEnvio);
        EXPECT_EQ(d.TEF_Confirmado, QStringLiteral("S"));
        // The same number 998877 goes to exactly one of the two fields: to the PIX code for the
        // Daxo PIX case, to Num_Aut for the other three.
        EXPECT_EQ(d.PIX_Cod_Autorizacao.isEmpty(), !c.numAutNoPIX);
        EXPECT_EQ(d.Num_Aut.isEmpty(), c.numAutNoPIX);
        // All four cases supply a pre-dated debit date, but the record keeps it just for sending
        // form 4.
        EXPECT_EQ(d.Dt_Debito_PreDatado.isValid(), c.formaEnvio == 4);
        EXPECT_EQ(d.ID_Parcela, 4);
        EXPECT_EQ(d.ID_Portador, 2);
        EXPECT_EQ(d.ID_Bandeira, 5);
        EXPECT_EQ(d.Saque, Currency());
    }
}

TEST(DadosTEFNFVenda, ListLockAndRebuildFromRecordedPayments)
{
    TListaDadosTEF lista;
    // With no records in the list and no recorded payment there is nothing to protect, so the
    // fields stay open.
    EXPECT_FALSE(TravaPagamentosCartao(true, lista, false, 0).travar);
    TDadosTEF segunda = DadosTEFResposta(Resposta(4, QStringLiteral("222")), QStringLiteral("tefdial"), true, {});
    // Positions count from 1. Storing at 2 in an empty list grows it to two entries and leaves a
    // blank record at index 0, so a list index still matches its payment number minus one.
    GuardaDadosTEF(lista, 2, segunda);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].Num_Aut, QStringLiteral("222"));
    EXPECT_TRUE(lista[0].TEF_Confirmado.isEmpty());
    // After the first transaction the fields lock; the answer is true only for a recorded invoice.
    EXPECT_TRUE(TravaPagamentosCartao(true, lista, true, 0).travar);
    EXPECT_FALSE(TravaPagamentosCartao(true, lista, true, 0).resultado);
    // With the third argument true, the result follows the last one: 0 gives false and 1 gives
    // true. With the third argument false it is true even for 0, and with the first argument false
    // nothing locks.
    EXPECT_TRUE(TravaPagamentosCartao(true, lista, true, 1).resultado);
    EXPECT_TRUE(TravaPagamentosCartao(true, lista, false, 0).resultado);
    EXPECT_FALSE(TravaPagamentosCartao(false, lista, false, 1).travar);

    // The records go into the payment rows, and a recorded invoice rebuilds them.
    ClientDataSet p;
    CriaPagamentos(p);
    // Three rows are prepared: the first without card data, the second to be filled from the
    // record, and the third already carrying number 333 with status N.
    p.append();
    p.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(1);
    p.post();
    p.append();
    p.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(2);
    p.post();
    p.append();
    p.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(3);
    p.fieldByName(QStringLiteral("NUM_AUT")).setAsString(QStringLiteral("333"));
    p.fieldByName(QStringLiteral("TRANSACAO_CONFIRMADA")).setAsString(QStringLiteral("N"));
    p.fieldByName(QStringLiteral("FORMA_ENVIO")).setAsInteger(0);
    p.post();
    // The record is written to the current row, so the cursor has to be moved to payment 2 first.
    p.first();
    p.next();
    AplicaDadosTEFPagamento(p, lista[1]);
    EXPECT_EQ(p.fieldByName(QStringLiteral("NUM_AUT")).asString(), QStringLiteral("222"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("TRANSACAO_CONFIRMADA")).asString(), QStringLiteral("P"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("FORMA_ENVIO")).asInteger(), 1);
    // The record has an empty PIX code, and the column must stay NULL and not hold an empty
    // string.
    EXPECT_TRUE(p.fieldByName(QStringLiteral("PIX_COD_AUTORIZACAO")).isNull());
    EXPECT_EQ(p.fieldByName(QStringLiteral("VLR_SAQUE")).asCurrency(), Currency(5));

    // The flag tells whether the invoice is recorded. When it is false, nothing is rebuilt even
    // though the rows hold card data.
    EXPECT_TRUE(CarregaTransacoesTEF(p, false).empty());
    const TListaDadosTEF recarregada = CarregaTransacoesTEF(p, true);
    // Three rows give two records, because the first has no card data. Indexes in the rebuilt list
    // therefore no longer follow the payment numbers: index 0 is payment 2 and index 1 is payment
    // 3.
    ASSERT_EQ(recarregada.size(), 2u);
    EXPECT_EQ(p.fieldByName(QStringLiteral("ID_NUMPAG")).asInteger(), 1); // left on the first row
    EXPECT_EQ(recarregada[0].Num_Aut, QStringLiteral("222"));
    EXPECT_EQ(recarregada[0].Forma_Envio, 1);
    EXPECT_TRUE(recarregada[0].Operacao.isEmpty());
    EXPECT_EQ(recarregada[0].TEF_bin, QStringLiteral("545454"));
    EXPECT_EQ(recarregada[1].TEF_Confirmado, QStringLiteral("N"));
    // Rebuilt records are never confirmed again; one authorised payment locks a recorded invoice.
    ClientDataSet cds;
    EXPECT_EQ(MontaPagamentosTEF(recarregada, cds), 0);
    EXPECT_TRUE(TravaPagamentosCartao(true, recarregada, true, 1).resultado);
    // The list now holds just the record with status N, which does not count as authorised, so the
    // result turns false although the invoice is recorded.
    EXPECT_FALSE(TravaPagamentosCartao(true, {recarregada[1]}, true, 1).resultado);
}

TEST(DadosTEFNFVenda, PendingTransactionsDatasetForTheClient)
{
    TListaDadosTEF lista;
    GuardaDadosTEF(lista, 1, DadosTEFResposta(Resposta(3, QStringLiteral("111")), QStringLiteral("sitef"), true, {}));
    TResultadoPOS pos;
    pos.solucao = QStringLiteral("POS");
    pos.operacao = QStringLiteral("Débito");
    // A POS record is created with status S, so it is not pending and gets no row: three records,
    // two rows.
    GuardaDadosTEF(lista, 2, DadosTEFPOS(pos, {}));
    GuardaDadosTEF(lista, 3,
                   DadosTEFResposta(Resposta(3, QString(), QStringLiteral("E99")), QStringLiteral("sitef"), true, {}));
    ClientDataSet cds;
    ASSERT_EQ(MontaPagamentosTEF(lista, cds), 2);
    cds.first();
    // INDICE is the zero-based place in the list, not the row number. The two rows carry 0 and 2,
    // the gap being the POS record, so a row can be traced back to its record.
    EXPECT_EQ(cds.fieldByName(QStringLiteral("INDICE")).asInteger(), 0);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ID_FORMAPAG")).asInteger(), 3);
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("ID_NFCE")).isNull());
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CARTAONUMTRANSACAO")).asString(), QStringLiteral("111"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CARTAOFORMA_ENVIO")).asInteger(), 1);
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("TEFULTIMOCARTAO")).asBoolean());
    EXPECT_EQ(cds.fieldByName(QStringLiteral("TEFPORTADOR")).asString(), QStringLiteral("REDECARD"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("TEFFINALIZACAO")).asString(), QStringLiteral("FIN1"));
    cds.next();
    // The PIX taken by TEF: form 4 and ID_NFCE 17.
    EXPECT_EQ(cds.fieldByName(QStringLiteral("INDICE")).asInteger(), 2);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ID_FORMAPAG")).asInteger(), 4);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ID_NFCE")).asInteger(), 17);
}

// Three cards through TEF Dial go with the last-card flag only on the third; after the commit the pending
// ones are confirmed at the client, after a failed save they are undone.
TEST(DadosTEFNFVenda, ThreeTEFDialCardsConfirmedOrCancelledAtTheClient)
{
    // Both outcomes run on a fresh environment, so the journal of one does not leak into the
    // other.
    for (const bool confirmar : {true, false}) {
        AmbienteTEF amb;
        // The approvals are queued before any transaction starts, one for each card, and are told
        // apart by their numbers 101 to 103.
        for (const char *nsu : {"101", "102", "103"})
            amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1000, QString::fromLatin1(nsu)));
        TListaDadosTEF lista;
        for (int n = 1; n <= 3; ++n) {
            TProcessoTEF tef;
            tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
            ASSERT_TRUE(tef.TEFAtivo());
            // The flag has to be set after IniciaTEF, since it is worked out from TipoTef, and
            // before TransacaoCRT, which is where the client handling of this card happens.
            tef.Ultimo_Cartao = UltimoCartaoTEF(tef.TipoTef, n, 3);
            const TResposta_TEF r = tef.TransacaoCRT(Currency(10));
            tef.FinalizaTEF();
            ASSERT_TRUE(r.Result);
            GuardaDadosTEF(lista, n, DadosTEFResposta(r, tef.TipoTef, tef.Ultimo_Cartao, {}));
        }
        EXPECT_FALSE(lista[0].UltimoCartao);
        EXPECT_FALSE(lista[1].UltimoCartao);
        EXPECT_TRUE(lista[2].UltimoCartao);
        // TEF Dial confirms the cards before the last one at once.
        EXPECT_EQ(amb.cliente->diario(), (QStringList{"CNF;REDECARD;101;FIN1", "CNF;REDECARD;102;FIN1"}));
        // A new process object takes over the closing step. What it needs about the earlier sales
        // comes from the list, since the objects that made them are gone.
        TProcessoTEF tef;
        // Starts as false so that the true expected below must have been written by the call. The
        // silent-client test starts from true for the same reason.
        bool enviadas = false;
        amb.mensagens->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        // The count is 3 for both outcomes: cards 101 and 102, already confirmed at the client,
        // are still pending in the list.
        EXPECT_EQ(CriaDatasetPagamentosTEF(lista, confirmar, tef, amb.ini, &enviadas), 3);
        EXPECT_TRUE(enviadas);
        const QStringList diario = amb.cliente->diario();
        // Stops the test here when the journal is too short, because the next check reads its
        // third entry.
        ASSERT_GE(diario.size(), 3);
        EXPECT_EQ(diario[2], confirmar ? QStringLiteral("CNF;REDECARD;103;FIN1")
                                       : QStringLiteral("NCN;REDECARD;103;FIN1"));
        if (!confirmar) { // the two confirmed earlier are cancelled
            EXPECT_TRUE(diario.join(QLatin1Char('|')).contains(QLatin1String("CNC;REDECARD;101")))
                << diario.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
    }
}

// A client that never answers: three questions, then the pending message; nothing is sent and the test
// ends.
TEST(DadosTEFNFVenda, ClientThatNeverAnswersLeavesThePendingMessage)
{
    AmbienteTEF amb;
    amb.cliente->silencioso = true;
    TListaDadosTEF lista;
    TResposta_TEF r = Resposta(3, QStringLiteral("555"));
    GuardaDadosTEF(lista, 1, DadosTEFResposta(r, QStringLiteral("tefdial"), true, {}));
    amb.mensagens->answers = {};
    TProcessoTEF tef;
    bool enviadas = true;
    // The return value counts the pending records put in the dataset, not those delivered. It is 1
    // here although the client got nothing, so success has to be read from the flag.
    EXPECT_EQ(CriaDatasetPagamentosTEF(lista, true, tef, amb.ini, &enviadas), 1);
    EXPECT_FALSE(enviadas);
    EXPECT_TRUE(amb.cliente->diario().isEmpty());
    // The client was asked kTentativasTEFAtivo times, and none of these requests is a
    // confirmation, as the empty journal shows.
    EXPECT_EQ(amb.cliente->requisicoes().size(), size_t(kTentativasTEFAtivo));
    ASSERT_FALSE(amb.mensagens->texts().isEmpty());
    EXPECT_EQ(amb.mensagens->texts().last(), MensagemTEFPendente(true));
}

// The plan a TEF card transaction falls in: the first plan without a down payment with the transaction's
// number of instalments whose description names the operation; otherwise (and for PIX) the record's own.
TEST(DadosTEFNFVenda, PlanOfATEFTransaction)
{
    ClientDataSet planos;
    planos.addField(QStringLiteral("ID_PARCELA"), platform::ftInteger);
    planos.addField(QStringLiteral("DESCRICAO"), platform::ftString, 60);
    planos.addField(QStringLiteral("N_PARCELAS"), platform::ftInteger);
    planos.addField(QStringLiteral("ENTRADA"), platform::ftString, 1);
    planos.createDataSet();
    // Row order matters, since the first match wins. Plans 12 and 14 both fit credit in 3
    // instalments, and 11 would come before them but for its down payment.
    const struct
    {
        int id;
        const char *descricao;
        int parcelas;
        const char *entrada;
    } linhas[] = {{10, "Crédito 30 dias", 1, "N"},     {11, "CRÉDITO 3x com entrada", 3, "S"},
                  {12, "Cartão crédito 3x", 3, "N"},   {13, "Débito à vista", 0, "N"},
                  {14, "Crédito 3x sem juros", 3, "N"}};
    for (const auto &l : linhas) {
        planos.append();
        planos.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(l.id);
        planos.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromUtf8(l.descricao));
        planos.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(l.parcelas);
        planos.fieldByName(QStringLiteral("ENTRADA")).setAsString(QString::fromLatin1(l.entrada));
        planos.post();
    }
    const struct
    {
        // The record's own plan differs from the expected one in the cases that must find a match,
        // and equals it in those that must fall back. Credit in 3 passes 10 (1 instalment) and 11
        // (down payment) and stops at 12, whose lower-case "crédito" shows that letter case is
        // ignored.
        const char *operacao;
        int parcelas, proprio, esperado;
    } casos[] = {
        {"Crédito", 3, 0, 12}, // the first match; the one with a down payment is passed over
        {"Crédito", 1, 0, 10},  {"Débito", 0, 0, 13},
        {"Débito", 2, 7, 7},    // none: the record's own plan
        {"PIX", 0, 9, 9},       // PIX keeps its own
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operacao);
        TDadosTEF d;
        d.Operacao = QString::fromUtf8(c.operacao);
        d.Num_Parcelas = c.parcelas;
        d.ID_Parcela = c.proprio;
        EXPECT_EQ(ParcelamentoDoTEF(d, planos), c.esperado);
    }
}

TEST(DadosTEFNFVenda, NoticeOfAPaymentMadeWithPIX)
{
    // The notice depends on the sending form alone: 1 names TEF, 0 names POS and 4 names Daxo. The
    // same record is reused with just that field changed.
    TDadosTEF d;
    d.Forma_Envio = 1;
    EXPECT_EQ(MensagemTrocaFormaPIX(d), QStringLiteral("O pagamento no TEF foi feito com PIX.\r\nA forma de "
                                                       "pagamento no sistema será alterada para PIX também."));
    d.Forma_Envio = 0;
    EXPECT_EQ(MensagemTrocaFormaPIX(d), QStringLiteral("O pagamento no POS foi feito com PIX.\r\nA forma de "
                                                       "pagamento no sistema será alterada para PIX também."));
    d.Forma_Envio = 4;
    EXPECT_EQ(MensagemTrocaFormaPIX(d), QStringLiteral("O pagamento no Daxo foi feito com PIX.\r\nA forma de "
                                                       "pagamento no sistema será alterada para PIX também."));
}
