/*
 * Checks that a recorded sale can be brought back to the till's screen, edited, recorded again or
 * abandoned, with the database as the judge. The fixture records a sale through the closing hub
 * and keeps its id in idVenda, which the later queries and the reopening depend on, so
 * gravaVenda() comes before ReabreVenda(). Tests set the `acao` callback before f3(), since it
 * acts on the hub that key opens. The text from retrato() is compared before and after a step to
 * show that the stored rows did not move. Issuer fields, parameters and product rows outlive a
 * test, so what is changed there is put back.
 */
#include "closing_hub_fixture.h"

#include "../../../../shared/routines/prices/price_tables_fixture.h"
#include "platform/db/transaction.h"
#include "pos/sale/imports/sale_reopening.h"
#include "pos/sale/ui/entry/price_table_window.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "pos/sale_data/le_venda.h"

using namespace hub_teste;

namespace {

namespace db = tavil::platform::db;

// Reopening on the test database: a sale rung up on the screen (123 with a promotion of the day, three of
// 124 at its wholesale price) recorded through the hub, given a serial and a lot, then reopened.
class ReaberturaNaTela : public FechamentoNaTela
{
protected:
    // The base prepares the till first; this adds the promotion, the wholesale price and the
    // confirmation the reopening tests need. The emptied serial and lot links let each test insert
    // the fixed ids 51 and 61 again.
    void SetUp() override
    {
        FechamentoNaTela::SetUp();
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_PROMOCOES_FORMA_PGTO", "TB_PROMOCOES_ITENS_BENEF", "TB_PROMOCOES_ITENS", "TB_PROMOCOES",
             "TB_NFV_SERIAL", "TB_EST_SERIAL", "TB_NFV_LOTE"});
        // Starting and ending on current_date keeps the promotion in force on whatever day the
        // tests run. It takes 1,00 off item 123.
        executa(
            QStringLiteral("insert into TB_PROMOCOES (ID, TIPO, QTD, DET, LIMITE, INICIO, FIM, REJEITADA) "
                           "values (7, 'DESCUENTO_FIJO', 1, 1, 0, current_date, current_date, 0)"));
        executa(QStringLiteral("insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, CODIGOBARRAS) "
                               "values (7, 7, '78900000123')"));
        // The threshold of 3 is just met by the three units of 124 that the sale holds, so the
        // closing charges 4,50 each instead of 5,00.
        executa(QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 4.5, QTD_ATACADO = 3, TP_PRC_ATACADO = 0 "
                               "where ID_ESTOQUE = 124"));
        // Confirming the hub runs the closing sequence with a test emitter in place of the issuing
        // step. The emitter receives the id of the recorded sale and reports success, so idVenda
        // changes only when a confirmation gets as far as issuing. Tests that record twice, or
        // expect a refusal, zero it first and read it afterwards.
        registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &hub) {
            ConfirmaPeloHub(hub, [this](TSequenciaFechamento &s) {
                s.idPdv = 1;
                s.emissor = tavil::test::EmissorTeste([this](int id, platform::Currency, bool) {
                    idVenda = id;
                    return true;
                });
            });
        };
    }
    void TearDown() override
    {
        // Without the flag, a test that never called gravaVenda() would write the empty saved
        // values over the issuer, whose fields are static and shared by the whole program.
        if (emitenteTrocado) {
            tavil::pos::TEmitente::UF = uf;
            tavil::pos::TEmitente::ID_CIDADE = cidade;
            tavil::pos::TEmitente::CNPJ = cnpj;
        }
        // The promotion and the wholesale price would change the totals of other tests that sell
        // 123 or 124, so both go before the base tears down.
        tavil::test::TestDatabase::instance().emptyTables({"TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
        executa(QStringLiteral(
            "update TB_ESTOQUE set PRC_ATACADO = null, QTD_ATACADO = null where ID_ESTOQUE = 124"));
        FechamentoNaTela::TearDown();
    }
    // Records the sale of the screen paid in cash, then gives item 124 a serial and a lot.
    void gravaVenda()
    {
        using tavil::pos::TEmitente;
        // Rings up 19,00 at retail: three of 124 at 5,00 make 15,00 and item 123 the other 4,00.
        vendaDe19();
        // The issuer the program reads at start-up, for the sale's access key (put back at the end).
        if (!emitenteTrocado) {
            // Saved on the first call only; a second call in the same test would otherwise save
            // the test issuer as the one to put back.
            uf = TEmitente::UF;
            cidade = TEmitente::ID_CIDADE;
            cnpj = TEmitente::CNPJ;
            emitenteTrocado = true;
        }
        TEmitente::UF = QStringLiteral("SP");
        TEmitente::ID_CIDADE = 3550308;
        TEmitente::CNPJ = QStringLiteral("11222333000181");
        // The hub shows 16,50: 123 costs 4,00 less 1,00 of promotion, 3,00, and three of 124 at
        // the wholesale 4,50 cost 13,50.
        acao = [&](TFormFechamentoPagamento &h) {
            EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("16,50"));
            paga(h, QStringLiteral("Dinheiro"), 50);
            // Runs after the payment and before OK, the last moment at which a change to the open
            // sale still gets recorded with it.
            if (antesDoOk)
                antesDoOk(h);
            // Cleared so that the messages printed by a failing assertion come from the
            // confirmation alone.
            hook->clear();
            QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        };
        f3();
        // An id of zero means the confirmation never reached the emitter. A failed ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_GT(idVenda, 0) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        // The serial and the lot hang on the item row, whose key exists only once the sale is
        // recorded; hence they are written straight to the tables after it.
        const QString item = rotinas_teste::valor(
            QStringLiteral(
                "select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1 and ID_IDENTIFICADOR = 124")
                .arg(idVenda));
        executa(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                               "values (51, 124, 'S51', 'V')"));
        executa(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (51, :I)"), {item});
        // SetUp empties the lot links but not TB_LOTE itself, so a lot 61 left by an earlier test
        // has to go before the insert.
        executa(QStringLiteral("delete from TB_LOTE where ID_LOTE = 61"));
        // The 7 is what remains after this sale's 3 were taken, so giving the sale's lot back
        // would make it 10.
        executa(QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) "
                               "values (61, 124, 'L61', 7)"));
        executa(QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (:I, 61, 3)"),
                {item});
    }
    // Every row the reopening touches, read in `t` (or committed when none).
    QString retrato(db::Transaction *t = nullptr)
    {
        const QString v = QString::number(idVenda);
        const QString itens =
            QStringLiteral("(select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1)").arg(v);
        // Queries that can return several rows are ordered, so equal data gives equal text. The
        // serial and the lot are looked up by their own ids rather than by the sale, which also
        // shows a link moved to another item.
        const QStringList consultas = {
            QStringLiteral("select * from TB_NFVENDA where ID_NFVENDA = %1").arg(v),
            QStringLiteral("select * from TB_NFV_ITEM where ID_NFVENDA = %1 order by ID_NFVITEM").arg(v),
            QStringLiteral("select * from TB_NFV_ITEM_ICMS where ID_NFVITEM in %1 order by 1").arg(itens),
            QStringLiteral("select * from TB_NFV_ITEM_PRCATACADO where ID_NFVITEM in %1 order by 1")
                .arg(itens),
            QStringLiteral("select * from TB_NFV_SERIAL where ID_SERIAL = 51"),
            QStringLiteral("select * from TB_NFV_LOTE where ID_LOTE = 61"),
            QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 51"),
            QStringLiteral("select QTD_ATUAL from TB_LOTE where ID_LOTE = 61"),
            QStringLiteral("select * from TB_NFE where ID_NFVENDA = %1").arg(v),
            QStringLiteral("select * from TB_NFVENDA_NOME where ID_NFVENDA = %1").arg(v),
            QStringLiteral("select * from TB_PDV_VENDA where ID_NFVENDA = %1").arg(v),
            QStringLiteral("select * from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1").arg(v),
            QStringLiteral("select * from TB_PDV_VENDA_DIRETA where ID_NFVENDA = %1").arg(v),
            QStringLiteral(
                "select m.* from TB_MOVDIARIO m join TB_PDV_VENDA_DIRETA_MOVDIARIO d on d.ID_MOVTO = "
                "m.ID_MOVTO join TB_PDV_VENDA_DIRETA v on v.ID_PDV_VENDA_DIRETA = d.ID_PDV_VENDA_DIRETA "
                "where v.ID_NFVENDA = %1 order by m.ID_MOVTO")
                .arg(v),
        };
        QStringList r;
        for (const QString &sql : consultas) {
            db::Query q(conexao(), sql, t);
            int linhas = 0;
            for (q.open(); !q.eof(); q.next()) {
                ++linhas;
                QStringList campos;
                // Null gets a mark of its own, so a column going from null to an empty string
                // shows up as a difference.
                for (int i = 0; i < q.fieldCount(); ++i)
                    campos << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
                r << campos.join(QLatin1Char(';'));
            }
            // The count closes each query's block even when it has no rows, so a row that
            // vanishes, or turns up under another query, changes the text.
            r << QStringLiteral("-- %1 linhas").arg(linhas);
        }
        return r.join(QLatin1Char('\n'));
    }
    int contagem(const QString &sql, db::Transaction &t)
    {
        db::Query q(gravacao().Connection(), sql.arg(idVenda), &t); // the sale's own connection
        q.open();
        return q.field(0).asInteger();
    }
    // Zero until the emitter runs; retrato() builds its queries from it, so it must hold the
    // sale's id whenever a snapshot is taken.
    int idVenda = 0;
    std::function<void(TFormFechamentoPagamento &)> antesDoOk; // the hub as the cashier leaves it
    bool emitenteTrocado = false;
    QString uf, cnpj;
    decltype(tavil::pos::TEmitente::ID_CIDADE) cidade{};
};

// Follows one reopening from the stored rows to the screen and out again by F6, taking the
// snapshot three times: before it, during the edit and after it is dropped.
TEST_F(ReaberturaNaTela, ReopeningBringsTheSaleBackAndF6LeavesTheRecordedSaleAsItWas)
{
    gravaVenda();
    const QString antes = retrato();
    // The serial must start as sold, or finding it offered to the reopened sale further down would
    // prove nothing.
    ASSERT_EQ(rotinas_teste::valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 51")),
              QStringLiteral("V"));
    // One row only, for 124: item 123 has its discount from the promotion, not from a wholesale
    // price.
    EXPECT_EQ(rotinas_teste::valor(
                  QStringLiteral("select count(*) from TB_NFV_ITEM_PRCATACADO P join TB_NFV_ITEM I "
                                 "on I.ID_NFVITEM = P.ID_NFVITEM where I.ID_NFVENDA = %1")
                      .arg(idVenda)),
              QStringLiteral("1"));
    // The three amounts are zero here; the first is the freight, which another test passes as
    // 10,00.
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(tela->bReabrindo);
    TGravacaoVenda &g = gravacao();
    EXPECT_EQ(g.Aberta.cabecalho.idNFVenda, idVenda);
    EXPECT_EQ(g.Aberta.cabecalho.pagamentosA2Apagados, 1);
    ASSERT_EQ(g.Aberta.itens.quantidade(), 2);
    EXPECT_EQ(g.Aberta.itens.linhas.at(0).descontoItem, Currency())
        << "the promotion's discount is computed again at the closing";
    EXPECT_EQ(g.Aberta.itens.linhas.at(1).unitario, C(5)) << "back at retail";
    EXPECT_EQ(g.Aberta.itens.linhas.at(1).aberto.precoAtacado, C(4.5));
    EXPECT_EQ(g.Aberta.itens.Seriais().size(), 1);
    // Lots are counted over all the items, so one attached twice or to the wrong item as well
    // would make the sum exceed 1.
    std::size_t lotes = 0;
    for (const TItemVendaPdv &i : g.Aberta.itens.linhas)
        lotes += i.lotes.size();
    EXPECT_EQ(lotes, 1u);
    // Back to the retail sum, 4,00 + 3 x 5,00; the 16,50 comes up again only in the hub.
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));

    // Nothing is written and no transaction stays open while the cashier edits: the recorded sale stays as
    // it was, and the serial and the lot it holds are the open sale's to use.
    EXPECT_FALSE(g.GravacaoAberta());
    EXPECT_EQ(g.VendaReaberta().idNFVenda, idVenda);
    EXPECT_EQ(g.VendaReaberta().seriais, QList<int>{51});
    EXPECT_EQ(g.VendaReaberta().lotes.value(61), C(3));
    QList<int> oferecidos;
    // The same query is made with and without the reopened sale's serials. Serial 51 is still sold
    // in the database, so only the list passed in can make it available.
    for (const tavil::pos::TSerialEstoque &s :
         tavil::pos::SeriaisDisponiveis(conexao(), 124, g.VendaReaberta().seriais))
        oferecidos << s.idSerial;
    EXPECT_EQ(oferecidos, QList<int>{51}) << "the sale's own serial is available to it";
    EXPECT_TRUE(tavil::pos::SeriaisDisponiveis(conexao(), 124).isEmpty()) << "and to no other sale";
    EXPECT_EQ(retrato(), antes);

    // The answer is queued before the key is sent, because F6 asks for confirmation while the key
    // is being handled.
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(tela->EditComando, Qt::Key_F6);
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(retrato(), antes);
}

// The consumer the recorded sale names comes back into the open sale, as recorded.
TEST_F(ReaberturaNaTela, TheConsumerTheSaleNamesComesBackWithIt)
{
    // Fills in the consumer on the open sale directly, just before OK, so the recording stores it
    // without going through a screen for it.
    antesDoOk = [](TFormFechamentoPagamento &h) {
        tavil::pos::TClienteAberto &c = h.gravacao().Aberta.cliente;
        c.cpfCnpj = QStringLiteral("123.456.789-09");
        c.email = QStringLiteral("bia@exemplo.com");
    };
    gravaVenda();
    // Read back from the database, so the expectations below rest on what was stored and not on
    // what the test typed. The name, which the test never sets, can only be compared this way.
    const std::optional<tavil::pos::TDadosVendaPdv> gravada = tavil::pos::LeVenda(conexao(), idVenda);
    ASSERT_TRUE(gravada && gravada->consumidor);
    ASSERT_EQ(gravada->consumidor->cpfCnpj, QStringLiteral("123.456.789-09"));
    const QString antes = retrato();
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const tavil::pos::TClienteAberto &c = gravacao().Aberta.cliente;
    EXPECT_EQ(c.cpfCnpj, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(c.email, QStringLiteral("bia@exemplo.com"));
    EXPECT_EQ(c.nome, gravada->consumidor->nome.trimmed());
    EXPECT_EQ(c.idCliente, gravada->cabecalho.idCliente);

    hook->answers = {platform::AnswerYes};
    QTest::keyClick(tela->EditComando, Qt::Key_F6);
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(retrato(), antes);
}

// Recording again must keep the sale's own row and id while replacing the rows beneath it; the
// counts tell replaced rows from added ones.
TEST_F(ReaberturaNaTela, RecordingTheReopenedSaleWritesTheSameSaleRowAgain)
{
    gravaVenda();
    const int vendas = rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
    const int primeira = idVenda;
    // The item ids come as one comma-separated text, kept to ask later whether any of them
    // survived.
    const QStringList itensAntes =
        rotinas_teste::valor(
            QStringLiteral("select list(ID_NFVITEM) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(idVenda))
            .split(QLatin1Char(','));
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto);
    // Zeroed so that the id found after f3() can only come from the second recording.
    idVenda = 0;
    acao = [&](TFormFechamentoPagamento &h) {
        // The promotion and the wholesale price are computed again.
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("16,50"));
        paga(h, QStringLiteral("Dinheiro"), 20);
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    ASSERT_EQ(idVenda, primeira) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), vendas);
    // Two items, as before; four would mean that the old rows stayed beside the new ones.
    EXPECT_EQ(rotinas_teste::valor(
                  QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(primeira)),
              QStringLiteral("2"));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFV_SERIAL where ID_SERIAL = 51")),
              QStringLiteral("1"));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where "
                                                  "ID_NFVENDA = %1")
                                       .arg(primeira)),
              QStringLiteral("1"));
    // The old rows were replaced: new item rows, the serial sold again, the lot given back and taken again.
    EXPECT_EQ(
        rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1 and "
                                            "ID_NFVITEM in (%2)")
                                 .arg(primeira)
                                 .arg(itensAntes.join(QLatin1Char(',')))),
        QStringLiteral("0"));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 51")),
              QStringLiteral("V"));
    // 7 + 3 given back - 3 taken again = 7. It would read 4 if the old lot were not given back,
    // and 10 if the new one were not taken.
    EXPECT_EQ(rotinas_teste::valor(
                  QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE where ID_LOTE = 61")),
              QStringLiteral("7"));
    // A sum of 6 would mean that the first recording's lot row was still there.
    EXPECT_EQ(
        rotinas_teste::valor(QStringLiteral("select cast(sum(QTIDADE) as integer) from TB_NFV_LOTE where "
                                            "ID_LOTE = 61")),
        QStringLiteral("3"));
    // Once recorded, the sale no longer counts as reopened, so its serials and lots stop being
    // offered as its own.
    EXPECT_FALSE(gravacao().VendaReaberta().ativa());
}

// A sale recorded with price table 1: reopened, the table is chosen again on the screen, named in the footer
// and kept on the header.
TEST_F(ReaberturaNaTela, TheReopenedSalesPriceTableIsChosenAgain)
{
    tavil::test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
    tavil::test::InsereTabelaPreco(conexao(), 1, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
    gravaVenda();
    // Switched on after the sale is recorded, and the table is then written into the sale's row by
    // hand; the items are therefore recorded at the same prices as in the other tests.
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    executa(QStringLiteral("update TB_NFVENDA set ID_TAB_PRECO = 1 where ID_NFVENDA = :V"),
            {QString::number(idVenda)});
    // The footer names no table before the reopening, so the name found afterwards comes from it.
    ASSERT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("Nenhuma"));
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 1);
    ASSERT_NE(registro->tabelaPrecos(), nullptr);
    EXPECT_EQ(registro->tabelaPrecos()->Tabela_Preco(), 1);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("1 - DESCONTO 10"));
    EXPECT_EQ(nota().idTabelaPreco, 1);
    EXPECT_EQ(gravacao().Aberta.itens.quantidade(), 2);

    hook->answers = {platform::AnswerYes};
    QTest::keyClick(tela->EditComando, Qt::Key_F6);
    EXPECT_FALSE(tela->bCupomAberto);
    // Dropping the sale also drops its table, so the next sale does not inherit it.
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("Nenhuma"));
}

// A reopened sale with a freight of 10,00: the hub asks 26,50 and the header keeps the freight as freight
// (the opening's total check, taking the opening total for one typed over, made it 10,00 of expenses).
TEST_F(ReaberturaNaTela, TheReopenedSalesFreightStaysFreight)
{
    gravaVenda();
    registro->ReabreVenda(idVenda, Currency(10), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto);
    acao = [&](TFormFechamentoPagamento &h) {
        // 16,50 of goods plus 10,00 of freight.
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("26,50"));
        EXPECT_EQ(nota().frete, Currency(10));
        EXPECT_EQ(nota().despesas, Currency());
        // Nothing is paid or recorded; Escape leaves the hub once the total and the header have
        // been read.
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    f3();
}

// A stock shortage asks for an automatic composition during the reopening; when that is refused,
// no open sale may remain on the screen and no stored row may change.
TEST_F(ReaberturaNaTela, ARefusedAutomaticCompositionRollsEverythingBack)
{
    // The parameter's value is kept to be put back at the end, as it lives in the database and
    // other tests read it.
    const QString negativo = tavil::shared::LeParametro(conexao(), QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"));
    estacao_teste::parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    gravaVenda();
    const QString antes = retrato();
    // With 1 in stock and 3 in the sale, 2 are missing, which is the "124:2" expected below. The
    // snapshot does not read TB_EST_PRODUTO, so this update does not disturb the comparison.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 124"));
    tela->Configuracoes.bComposicao_Auto = true; // as the settings window leaves it
    QStringList pedidos;
    // Stands in for the composition: notes the product and the missing quantity, and returns 2, on
    // which the reopening gives up with kMsgComposicaoNaoRealizada. It has to be in place before
    // ReabreVenda().
    registro->venda()->acoes().composicao = [&](int id, Currency falta, bool, int &) {
        pedidos << QStringLiteral("%1:%2").arg(id).arg(falta.toDouble());
        return 2;
    };
    hook->clear();
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("124:2")});
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(tavil::pos::kMsgComposicaoNaoRealizada));
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_FALSE(tela->bReabrindo);
    EXPECT_EQ(retrato(), antes);
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1000 where ID_IDENTIFICADOR = 124"));
    estacao_teste::parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), negativo);
}

// While the reopened sale is edited its own lot stays taken in the database (nothing is given back before the
// recording), and still counts as available to it: one more 124 rung up takes lot 61, which the other sales
// have emptied, from the three the sale holds.
TEST_F(ReaberturaNaTela, TheSalesOwnLotCountsAsAvailableWhileItIsEdited)
{
    gravaVenda();
    // Lot control is turned on only after the recording, so the sale's only lot is the one
    // gravaVenda() linked by hand.
    executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = 'S', BAIXA_LOTE_PDV = 'A' where "
                           "ID_IDENTIFICADOR = 124"));
    // With nothing left in the lot for anyone else, whatever the new item gets must come from the
    // sale's own share.
    executa(QStringLiteral("update TB_LOTE set QTD_ATUAL = 0 where ID_LOTE = 61"));
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    digita(QStringLiteral("124"));
    QStringList tomados;
    for (const TItemVendaPdv &i : gravacao().Aberta.itens.linhas)
        for (const TLoteItemVendaPdv &l : i.lotes)
            tomados << QStringLiteral("%1:%2:%3").arg(i.numero).arg(l.idLote).arg(l.quantidade.toDouble());
    // Each entry reads item number, lot and quantity: 2:61:3 is the reopened item and 3:61:1 the
    // unit just typed.
    EXPECT_EQ(tomados, (QStringList{QStringLiteral("2:61:3"), QStringLiteral("3:61:1")}));
    EXPECT_EQ(rotinas_teste::valor(
                  QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE where ID_LOTE = 61")),
              QStringLiteral("0"));
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(tela->EditComando, Qt::Key_F6);
    EXPECT_FALSE(tela->bCupomAberto);
    // The product row is shared with other tests, which sell 124 without lot control.
    executa(
        QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = null, BAIXA_LOTE_PDV = null where "
                       "ID_IDENTIFICADOR = 124"));
}

// Another station changed the recorded sale while this one edited it (it recorded the sale again: new
// payment rows; or the sale reached the authority): the recording of the reopened sale is refused, nothing of
// it is written, and the sale stays as the other station left it.
class ReaberturaEmDuasEstacoes : public ReaberturaNaTela, public ::testing::WithParamInterface<const char *>
{
};

// Runs once for each change listed below. The change lands after the reopening has read the sale
// and before the confirmation, the gap in which another station can act.
TEST_P(ReaberturaEmDuasEstacoes, TheRecordingIsRefusedWhenAnotherStationChangedTheSaleMeanwhile)
{
    gravaVenda();
    registro->ReabreVenda(idVenda, Currency(), Currency(), Currency());
    ASSERT_TRUE(tela->bCupomAberto) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    executa(QString::fromLatin1(GetParam()),
            {QString::number(idVenda)}); // the other station's change, committed
    // Taken after the other station's change, while idVenda still holds the sale: this is the
    // state that the refused recording and F6 must both leave alone.
    const QString depois = retrato();
    const int primeira = idVenda;
    // Stays zero if the confirmation is refused before the emitter is reached.
    idVenda = 0;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 20);
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_EQ(idVenda, 0) << "not sent";
    EXPECT_TRUE(
        hook->texts()
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("A venda %1 foi alterada em outra estação depois de reaberta nesta.")
                          .arg(primeira)))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // Put back because retrato() queries by it; with zero it would look for another sale and the
    // comparison would fail.
    idVenda = primeira;
    EXPECT_EQ(retrato(), depois);
    // The refusal leaves the sale open on the screen, so the cashier still has to drop it with F6,
    // which must not touch the rows either.
    hook->answers = {platform::AnswerYes};
    QTest::keyClick(tela->EditComando, Qt::Key_F6);
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(retrato(), depois);
}

// The first change gives the payment rows new keys but leaves their number as it was, so counting
// them would not reveal it; the second touches only the sale's TB_NFE row. In both, :V takes the
// sale's id.
INSTANTIATE_TEST_SUITE_P(
    Mudancas, ReaberturaEmDuasEstacoes,
    ::testing::Values(
        "update TB_NFVENDA_FMAPAGTO_NFCE set ID_NUMPAG = ID_NUMPAG + 1000 where ID_NFVENDA = :V",
        "update TB_NFE set STATUS = '100', PROTOCOLO = '135270000000001' where ID_NFVENDA = :V"));

} // namespace
