/*
 * Tests how product 700 is assembled from its components for a sale, with callbacks answering the
 * dialogs in place of a user. Two routes are taken: verifica calls
 * TFComposicao::Verifica_Composicao directly, while other tests type into the sale screen and
 * receive the dialogs it opens through registro->executaModal. Results are read back from the
 * seeded tables, from idProducao and vezesMostrada, and from the messages kept by the hook. On
 * both routes criaELiga comes first; on the screen route AbreCupom then opens the coupon before
 * products are rung up.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale/ui/entry/composition_dialog.h"
#include "pos/sale/ui/entry/lot_picker.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "registro_tela_fixture.h"
#include "shared/routines/ui/wait_popup.h"

#include <QListWidget>

using namespace tela_venda_teste;

namespace {

// Product 700 is composed of 2 x 701 and 1 x 702 ("PADRAO"); with `alternativa`, also of 3 x 703
// ("ECONOMICA"). The components have 10 in stock each, 700 none.
class ComposicaoNaVenda : public RegistroNaTela
{
protected:
    void maisProdutos() override
    {
        // The compositions are inserted with fixed ids, and some tests count whole tables, such as
        // two rows in TB_EST_COMP_ITEM_USADO, so rows left by an earlier test would upset both.
        test::TestDatabase::instance().emptyTables(
            {"TB_EST_COMP_ITEM_USADO", "TB_EST_COMP_PRODUCAO", "TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
        const QStringList nomes{QStringLiteral("LANCHE"), QStringLiteral("PAO"), QStringLiteral("QUEIJO"),
                                QStringLiteral("PAO INTEGRAL")};
        // The id follows the position in nomes: i = 0 is 700 with stock 0, i = 3 is 703 with stock
        // 10. Product 703 is created even when no composition uses it.
        for (int i = 0; i < 4; ++i) {
            rotinas_teste::produto({700 + i, nomes[i]});
            executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = :Q where ID_IDENTIFICADOR = :I"),
                    {i == 0 ? 0 : 10, 700 + i});
        }
        composicao(1, QStringLiteral("PADRAO"), {{701, 2}, {702, 1}});
        if (alternativa())
            composicao(2, QStringLiteral("ECONOMICA"), {{703, 3}});
    }
    // Virtual so that a derived fixture can ask maisProdutos for the second composition without
    // seeding anything itself.
    virtual bool alternativa() const { return false; }

    // The quantities in itens are per single unit of 700, which the SQL fixes as the composed
    // product. With {701, 2}, producing 2 units uses 4 of 701.
    void composicao(int id, const QString &nome, const QList<QPair<int, int>> &itens)
    {
        executa(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, "
                               "STATUS, CTRL_PERCENTUAL, NAO_ALTERAR) values (:C, 700, :D, 'A', 'N', 'N')"),
                {id, nome});
        for (const auto &[componente, qtd] : itens)
            executa(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) "
                                   "values (:C, :I, :Q)"),
                    {id, componente, qtd});
    }

    // The cast gives a plain "6" to compare with, without decimals. It also drops the precision of
    // a fractional balance, so this helper suits whole quantities only.
    static QString estoque(int id)
    {
        return rotinas_teste::valor(
            QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                .arg(id));
    }
    // The argument is pasted into the SQL as it stands, which lets callers add a condition after
    // the table name, as in "TB_EST_COMP_ITEM_USADO where ID_IDENTIFICADOR = 701 and QTD_ITEM =
    // 4".
    static QString conta(const char *tabela)
    {
        return rotinas_teste::valor(QStringLiteral("select count(*) from ") + QLatin1String(tabela));
    }

    // Verifica_Composicao for `qtd` units; `janela` acts on the dialog when it is shown, `picker` on the
    // lot or serial picker it opens.
    TStatus_Composicao verifica(bool forcar, const std::function<int(TFComposicao &)> &janela = {},
                                platform::Currency qtd = platform::Currency(2),
                                const std::function<int(QDialog &)> &picker = {})
    {
        // Restarted here so that a test calling verifica twice counts the windows of the latest
        // call alone. idProducao is not reset: the call under test has to write it.
        vezesMostrada = 0;
        return TFComposicao::Verifica_Composicao(
            conexao(), 700, qtd, forcar, idProducao,
            [&](QDialog &d) {
                // The composition window and the pickers opened from it all arrive at this one
                // callback, so the cast tells them apart. Pickers go to picker and do not raise
                // vezesMostrada.
                auto *c = dynamic_cast<TFComposicao *>(&d);
                if (!c)
                    return picker ? picker(d) : int(QDialog::Rejected);
                ++vezesMostrada;
                // Without a handler the window counts as cancelled, so a test that expects no
                // window still ends and can then check vezesMostrada for 0.
                return janela ? janela(*c) : int(QDialog::Rejected);
            },
            nullptr);
    }

    // With automatic composition the sale rings `primeiro` up (its picker answered by `escolhe`), then 700,
    // short in stock, whose window opens the picker of its component 702 (`lotes`: the lot picker, else the
    // serial picker); returns what that picker offers (read by `lista`).
    QStringList ofertaNaComposicao(const QString &primeiro, bool lotes,
                                   const std::function<int(QDialog &)> &escolhe,
                                   const std::function<QStringList(QDialog &)> &lista)
    {
        estacao_teste::parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
        tela->Configuracoes.bComposicao_Auto = true;
        // Tells the callback below where a picker comes from: false while primeiro is being rung
        // up, true only during the button click inside the composition window.
        bool naComposicao = false;
        QStringList oferecidos;
        const auto anterior = registro->executaModal;
        registro->executaModal = [&](QDialog &d) {
            if (auto *composicao = dynamic_cast<TFComposicao *>(&d)) {
                naComposicao = true;
                // The buttons work on the current row, so it must be set before the click. Row 1
                // is the second component of composition 1.
                composicao->DBGrid1->setCurrentCell(1, 0); // QUEIJO (702)
                // The click opens the picker, which re-enters this same callback before the click
                // returns. That nested call takes the path that fills oferecidos, and the flag is
                // lowered only afterwards.
                lotes ? composicao->btnLoteItensClick() : composicao->btnSeriaisItensClick();
                naComposicao = false;
                return int(QDialog::Rejected);
            }
            if (!naComposicao)
                return escolhe(d);
            // The offer is only read. Rejecting the picker, and then the composition window, means
            // that no component is chosen and 700 is not produced.
            oferecidos = lista(d);
            return int(QDialog::Rejected);
        };
        hook->answers = {platform::AnswerNo}; // no cash-opening receipt
        registro->AbreCupom();
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns a QStringList.
        EXPECT_TRUE(tela->bCupomAberto);
        // This must be rung up before 700: the serial or lot has to belong to the open sale by the
        // time the component's picker works out its offer.
        digita(primeiro);
        digita(QStringLiteral("700"));
        registro->executaModal = anterior; // the one above lives no longer than this call
        return oferecidos;
    }

    // 702 controlled by serial, with the serials SQ-1 to SQ-3 (ids 1 to 3) in stock.
    static void seriaisDoQueijo()
    {
        // Call this before the composition is checked. The ids are fixed because the tests look
        // serials up by them: a free one has STATUS 'A', and one used in a production ends as 'I'.
        executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 702"));
        test::TestDatabase::instance().emptyTables({"TB_EST_SERIAL"});
        for (int i = 1; i <= 3; ++i)
            executa(
                QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                               "values (:I, 702, :N, 'A')"),
                {i, QStringLiteral("SQ-%1").arg(i)});
    }

    // Starts at -1, a value no test expects, so an untouched variable shows up: a production made
    // leaves an id above 0, and one refused or failed leaves 0.
    int idProducao = -1;
    int vezesMostrada = 0;
};

TEST_F(ComposicaoNaVenda, OneCompositionWithStockIsProducedUnseenWhenTheSaleIsShort)
{
    ASSERT_TRUE(criaELiga());
    estacao_teste::parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    tela->Configuracoes.bComposicao_Auto = true;
    int mostradas = 0;
    // Counts whatever dialog the sale opens, not just the composition window, so the 0 expected
    // below covers pickers too.
    registro->executaModal = [&](QDialog &) {
        ++mostradas;
        return int(QDialog::Rejected);
    };
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("2*700"));
    EXPECT_EQ(mostradas, 0);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    // The order: the product up by 2, the components down, one usage row each, already committed.
    EXPECT_EQ(estoque(700), QStringLiteral("2"));
    // Producing 2 units takes 2 x 2 = 4 of 701 and 2 x 1 = 2 of 702, so the balances go from 10 to
    // 6 and 8. Product 700 stands at 0 + 2 = 2 because ringing it up has not lowered its stock at
    // this point.
    EXPECT_EQ(estoque(701), QStringLiteral("6"));
    EXPECT_EQ(estoque(702), QStringLiteral("8"));
    EXPECT_EQ(conta("TB_EST_COMP_PRODUCAO where ID_IDENTIFICADOR = 700 and ID_COMPOSICAO = 1 and "
                    "QT_COMPPRO = 2"),
              QStringLiteral("1"));
    EXPECT_EQ(conta("TB_EST_COMP_ITEM_USADO"), QStringLiteral("2"));
    // QTD_ITEM holds the total used by the production, 4, and not the 2 per unit of the
    // composition.
    EXPECT_EQ(conta("TB_EST_COMP_ITEM_USADO where ID_IDENTIFICADOR = 701 and QTD_ITEM = 4"), QStringLiteral("1"));
}

// The production made for the sale is a value of the open sale (the product and its production); once
// the closing hub has closed, the product's average cost takes the cost of the components used and the
// production leaves the sale's list.
TEST_F(ComposicaoNaVenda, TheProductionIsAValueOfTheSaleAndTheHubsCloseCostsIt)
{
    executa(QStringLiteral("update TB_EST_PRODUTO set PRC_MEDIO = 1.5 where ID_IDENTIFICADOR = 701"));
    executa(QStringLiteral("update TB_EST_PRODUTO set PRC_MEDIO = 3 where ID_IDENTIFICADOR = 702"));
    executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 10 where ID_ESTOQUE = 700"));
    ASSERT_TRUE(criaELiga());
    estacao_teste::parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    tela->Configuracoes.bComposicao_Auto = true;
    QStringList mostradas;
    // Names are gathered to show later that the payment window was reached. Only the customer
    // dialog is confirmed; the payment window is rejected like any other, so the sale is not paid
    // in this test.
    registro->executaModal = [&](QDialog &d) {
        mostradas << d.objectName();
        // The customer F3 asks first: confirmed as the sale has it.
        if (auto *cliente = dynamic_cast<tavil::pos::fechamento::TFormFechamentoCliente *>(&d)) {
            cliente->show();
            cliente->btnOkClick();
            return cliente->result();
        }
        return int(QDialog::Rejected);
    };
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("2*700"));
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), 1);
    const int producao =
        rotinas_teste::valor(
            QStringLiteral("select ID_COMPPRO from TB_EST_COMP_PRODUCAO where ID_IDENTIFICADOR = 700"))
            .toInt();
    // toInt gives 0 when the query finds no row, so this stops the test if no production was
    // recorded.
    ASSERT_GT(producao, 0);
    tavil::pos::TDocumentosImportadosVenda esperado;
    esperado.composicoes = {{700, producao}};
    // Taken by reference, so the check after F3 reads the sale's current list and not a copy made
    // here.
    auto &g = registro->venda()->gravacao();
    EXPECT_EQ(g.Aberta.importados, esperado);
    // Queries the table at each call, which allows a before and after comparison. A null average
    // cost reads as 0.
    const auto custoMedio = [] {
        return rotinas_teste::valor(
                   QStringLiteral(
                       "select coalesce(PRC_MEDIO, 0) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 700"))
            .toDouble();
    };
    // Still 0 with the production already recorded: producing alone does not set the cost, so the
    // value found later comes from the closing.
    EXPECT_EQ(custoMedio(), 0.0);

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    EXPECT_TRUE(mostradas.contains(QStringLiteral("FormFechamentoPagamento")))
        << qPrintable(mostradas.join(' '));
    // (4 x 1,50 + 2 x 3,00) / 2 = 6,00 per unit.
    EXPECT_EQ(custoMedio(), 6.0);
    // The coupon is still open because payment was rejected, yet the production has left the list.
    // Costing therefore hangs on the hub closing, not on the sale being completed.
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(g.Aberta.importados, tavil::pos::TDocumentosImportadosVenda());
}

TEST_F(ComposicaoNaVenda, ForcedOpenTheCashierLeavesOutAndIsChecked)
{
    ASSERT_TRUE(criaELiga());
    // Two units need 2 of 702 and only 1 is left, which makes the second row the short one, while
    // 701 has 10 for the 4 it needs.
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 702"));
    // Short of 702 without forcing: the window opens; the short row is red.
    QStringList textos;
    EXPECT_EQ(verifica(false,
                       [&](TFComposicao &j) {
                           textos << j.Label1->text();
                           EXPECT_EQ(j.DBGrid1->rowCount(), 2);
                           EXPECT_EQ(j.DBGrid1->item(1, 0)->text(), QStringLiteral("QUEIJO"));
                           EXPECT_EQ(j.DBGrid1->item(1, 1)->text(), QStringLiteral("2,00"));
                           EXPECT_EQ(j.DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::red));
                           EXPECT_NE(j.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
                           j.show();
                           salvaTela(&j, QStringLiteral("pos_composicao"));
                           j.hide();
                           // Messages pile up in the hook, so it is emptied before each
                           // confirmation for value(0) to be the message of that attempt.
                           hook->clear();
                           QTest::keyClick(&j, Qt::Key_F3);
                           EXPECT_EQ(hook->texts().value(0),
                                     QStringLiteral("Quantidade em estoque insuficiente para realizar essa "
                                                    "operação.\r\nConfira os itens apresentados em vermelho."));
                           // Left out, the short row no longer counts; both out: at least one is needed.
                           j.DBGrid1->setCurrentCell(1, 0);
                           // The button toggles the current row between left out and included. The
                           // test relies on this further down, where a second click brings row 0
                           // back.
                           j.btnExcluiComposicaoClick();
                           EXPECT_TRUE(j.DBGrid1->item(1, 0)->font().strikeOut());
                           j.DBGrid1->setCurrentCell(0, 0);
                           j.btnExcluiComposicaoClick();
                           hook->clear();
                           QTest::keyClick(&j, Qt::Key_F3);
                           EXPECT_EQ(hook->texts().value(0),
                                     QStringLiteral("Selecione pelo menos 1 item para a composição."));
                           // Row 0 is still current, so this click includes 701 again while 702
                           // stays out. The next F3 then passes, since no short row counts any
                           // more.
                           j.btnExcluiComposicaoClick();
                           QTest::keyClick(&j, Qt::Key_F3);
                           return j.result();
                       }),
              TStatus_Composicao::stComp_Realizada);
    EXPECT_EQ(vezesMostrada, 1);
    EXPECT_EQ(textos.value(0), QStringLiteral("Qtde a produzir: 2,00"));
    EXPECT_GT(idProducao, 0);
    // Only 701 was used: 10 - 2 x 2 = 6, with a single usage row. The row left out keeps its
    // balance of 1.
    EXPECT_EQ(estoque(701), QStringLiteral("6"));
    EXPECT_EQ(estoque(702), QStringLiteral("1"));
    EXPECT_EQ(conta("TB_EST_COMP_ITEM_USADO"), QStringLiteral("1"));
    // ESC: nothing recorded.
    EXPECT_EQ(verifica(true,
                       [](TFComposicao &j) {
                           QTest::keyClick(&j, Qt::Key_Escape);
                           return j.result();
                       }),
              TStatus_Composicao::stComp_NaoRealizada);
    // Back to 0 from the id of the first call, so a caller cannot take the earlier production for
    // this one. The count of 1 below is that earlier production.
    EXPECT_EQ(idProducao, 0);
    EXPECT_EQ(conta("TB_EST_COMP_PRODUCAO"), QStringLiteral("1"));
}

TEST_F(ComposicaoNaVenda, AFailingComponentWriteLeavesNothingOfTheOrder)
{
    ASSERT_TRUE(criaELiga());
    executa(QStringLiteral("create or alter exception E_TESTE_COMPOSICAO 'estoque bloqueado'"));
    // Only the update of 702 fails, so writes to 700, 701 or the production may already have gone
    // through when the error comes. Their unchanged values below show that the order is undone as
    // a whole.
    executa(QStringLiteral("create or alter trigger TR_TESTE_COMPOSICAO for TB_EST_PRODUTO before update as "
                           "begin if (new.ID_IDENTIFICADOR = 702) then exception E_TESTE_COMPOSICAO; end"));
    const TStatus_Composicao status = verifica(false);
    // Dropped before any check, since a failing ASSERT would leave the test and keep 702 blocked
    // for the tests after it. The trigger goes first because it depends on the exception.
    executa(QStringLiteral("drop trigger TR_TESTE_COMPOSICAO"));
    executa(QStringLiteral("drop exception E_TESTE_COMPOSICAO"));
    EXPECT_EQ(status, TStatus_Composicao::stComp_NaoRealizada);
    // Stock is sufficient and there is one composition, so the failure happens on the path that
    // produces without a window.
    EXPECT_EQ(vezesMostrada, 0);
    EXPECT_EQ(idProducao, 0);
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Encontramos um erro na baixa dos itens da composição. \r\n")))
        << hook->texts().last().toStdString();
    EXPECT_EQ(estoque(700), QStringLiteral("0"));
    EXPECT_EQ(estoque(701), QStringLiteral("10"));
    EXPECT_EQ(conta("TB_EST_COMP_PRODUCAO"), QStringLiteral("0"));
    EXPECT_EQ(conta("TB_EST_COMP_ITEM_USADO"), QStringLiteral("0"));
}

TEST_F(ComposicaoNaVenda, ASerialComponentTakesWholeUnitsAndItsSerials)
{
    ASSERT_TRUE(criaELiga());
    seriaisDoQueijo();
    int oferecidos = 0;
    // Forced, as 1,5 units need 3 of 701 and 1,5 of 702, both in stock, and the window would
    // otherwise not open.
    const TStatus_Composicao status = verifica(
        true,
        [&](TFComposicao &j) {
            // 1,5 units: the serial row needs 1,5 serials until the button makes it whole.
            EXPECT_EQ(j.DBGrid1->item(1, 1)->text(), QStringLiteral("1,50"));
            j.DBGrid1->setCurrentCell(0, 0);
            hook->clear();
            j.btnSeriaisItensClick();
            EXPECT_EQ(hook->texts().value(0), QStringLiteral("Produto não é controlado por seriais."));
            j.DBGrid1->setCurrentCell(1, 0);
            hook->clear();
            // One click does two things: it cuts the quantity from 1,50 to 1,00 with a message,
            // then opens the serial picker, answered by the second callback.
            j.btnSeriaisItensClick();
            EXPECT_EQ(hook->texts().value(0),
                      QStringLiteral("Quantidade fracionada não permitida para itens controlados por serial.\r\n"
                                     "A quantidade será alterada para 1."));
            EXPECT_EQ(j.DBGrid1->item(1, 1)->text(), QStringLiteral("1,00"));
            QTest::keyClick(&j, Qt::Key_F3);
            return j.result();
        },
        platform::Currency::fromDouble(1.5), [&](QDialog &d) {
            auto *seriais = dynamic_cast<TFormSeriais *>(&d);
            if (!seriais)
                return int(QDialog::Rejected);
            oferecidos = seriais->CheckListBoxSeriais->count();
            // Item 1 is SQ-2, with id 2. Taking the middle serial shows that the one ticked is
            // used up, and not simply the first on offer.
            seriais->CheckListBoxSeriais->item(1)->setCheckState(Qt::Checked);
            QTest::keyClick(seriais, Qt::Key_F3);
            return seriais->result();
        });
    EXPECT_EQ(status, TStatus_Composicao::stComp_Realizada);
    EXPECT_EQ(oferecidos, 3);
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 2")),
              QStringLiteral("I"));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 1")),
              QStringLiteral("A"));
}

// A serial the open sale already holds is not offered again for a component of the product produced for it.
TEST_F(ComposicaoNaVenda, ASerialTheSaleHoldsIsNotOfferedForAComponent)
{
    ASSERT_TRUE(criaELiga());
    seriaisDoQueijo();
    const QStringList oferecidos = ofertaNaComposicao(
        QStringLiteral("702"), false,
        [](QDialog &d) {
            // Ringing 702 up: its first serial goes with the sale.
            auto &seriais = dynamic_cast<TFormSeriais &>(d);
            seriais.CheckListBoxSeriais->item(0)->setCheckState(Qt::Checked);
            QTest::keyClick(&seriais, Qt::Key_F3);
            return seriais.result();
        },
        [](QDialog &d) {
            QStringList r;
            auto &seriais = dynamic_cast<TFormSeriais &>(d);
            for (int i = 0; i < seriais.CheckListBoxSeriais->count(); ++i)
                r << seriais.CheckListBoxSeriais->item(i)->text();
            return r;
        });
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.Seriais(), QList<int>{1});
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("SQ-2"), QStringLiteral("SQ-3")}));
}

// What the open sale writes off of a lot lowers the balance the component's lot picker offers.
TEST_F(ComposicaoNaVenda, ALotTheSaleWritesOffIsOfferedLessForAComponent)
{
    ASSERT_TRUE(criaELiga());
    executa(QStringLiteral("update TB_EST_PRODUTO set CONTROLA_LOTE_VENDA = 'S', BAIXA_LOTE_PDV = 'M' where "
                           "ID_IDENTIFICADOR = 702"));
    // The lot holds 5, fewer than the product's 10, so the balance read from the picker can be
    // told apart from the product's stock.
    executa(QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values "
                           "(51, 702, 'L51', 5)"));
    const QStringList oferecidos = ofertaNaComposicao(
        QStringLiteral("3*702"), true,
        [](QDialog &d) {
            // Ringing 3 of 702 up: all three from the lot.
            auto &seletor = dynamic_cast<TfrmBaixaLote &>(d);
            seletor.show();
            // Assigns the full 3 units to row 0, the only lot there is, before F3 confirms.
            seletor.DefineQuantidade(0, platform::Currency(3));
            QTest::keyClick(&seletor, Qt::Key_F3);
            seletor.hide();
            return seletor.result();
        },
        [](QDialog &d) {
            QStringList r;
            auto &seletor = dynamic_cast<TfrmBaixaLote &>(d);
            seletor.show();
            // Joins the lot number in column 0 with the quantity in column 2, giving texts such as
            // "L51 2,00".
            for (int i = 0; i < seletor.DBGrid1->rowCount(); ++i)
                r << seletor.DBGrid1->item(i, 0)->text() + QLatin1Char(' ') +
                         seletor.DBGrid1->item(i, 2)->text();
            seletor.hide();
            return r;
        });
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.QuantidadeDoLote(51), platform::Currency(3));
    // The lot's 5 less the 3 held by the open sale leaves 2 on offer.
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("L51 2,00")});
}

// A second composition means there is a choice to make, so the window opens even when stock is
// sufficient and nothing is forced.
class DuasComposicoes : public ComposicaoNaVenda
{
protected:
    bool alternativa() const override { return true; }
};

TEST_F(DuasComposicoes, TheWindowOpensAndOnlyTheChosenCompositionIsUsed)
{
    ASSERT_TRUE(criaELiga());
    QStringList nomes;
    EXPECT_EQ(verifica(false,
                       [&](TFComposicao &j) {
                           for (int i = 0; i < j.cbItemComposto->count(); ++i)
                               nomes << j.cbItemComposto->itemText(i);
                           EXPECT_EQ(j.DBGrid1->rowCount(), 2);
                           // Changing the selection refills the grid with the items of ECONOMICA:
                           // one row, 3 x 2 = 6 of 703, in place of the two rows of PADRAO.
                           j.cbItemComposto->setCurrentIndex(1);
                           EXPECT_EQ(j.DBGrid1->rowCount(), 1);
                           EXPECT_EQ(j.DBGrid1->item(0, 0)->text(), QStringLiteral("PAO INTEGRAL"));
                           EXPECT_EQ(j.DBGrid1->item(0, 1)->text(), QStringLiteral("6,00"));
                           QTest::keyClick(&j, Qt::Key_F3);
                           return j.result();
                       }),
              TStatus_Composicao::stComp_Realizada);
    EXPECT_EQ(vezesMostrada, 1);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("PADRAO"), QStringLiteral("ECONOMICA")}));
    // 10 - 6 = 4 for 703, while 701 keeps its 10: the composition shown first but not chosen takes
    // nothing from stock.
    EXPECT_EQ(estoque(703), QStringLiteral("4"));
    EXPECT_EQ(estoque(701), QStringLiteral("10"));
    EXPECT_EQ(conta("TB_EST_COMP_PRODUCAO where ID_COMPOSICAO = 2"), QStringLiteral("1"));
}

} // namespace

namespace {

// An import's wait popup showing when the dialog comes up keeps out of its way while the cashier works
// in it and is back once the dialog has closed.
TEST_F(DuasComposicoes, AWaitPopupShowingStepsAsideWhileTheWindowIsUp)
{
    ASSERT_TRUE(criaELiga());
    shared::uFuncoesKv::MostraAguarde(
        0, QStringLiteral("Aguarde, importando dados para o cupom fiscal eletrônico..."), false, false);
    ASSERT_TRUE(shared::uFuncoesKv::FormAguarde && shared::uFuncoesKv::FormAguarde->isVisible());
    // Starts as true so that the check fails if the callback never runs.
    bool visivelComJanela = true;
    EXPECT_EQ(verifica(false,
                       [&](TFComposicao &j) {
                           // A popup that is gone counts as out of the way just like a hidden one.
                           // After the dialog the test is stricter: the popup must exist and be
                           // visible.
                           visivelComJanela = shared::uFuncoesKv::FormAguarde &&
                                              shared::uFuncoesKv::FormAguarde->isVisible();
                           QTest::keyClick(&j, Qt::Key_Escape);
                           return j.result();
                       }),
              TStatus_Composicao::stComp_NaoRealizada);
    EXPECT_EQ(vezesMostrada, 1);
    EXPECT_FALSE(visivelComJanela);
    EXPECT_TRUE(shared::uFuncoesKv::FormAguarde && shared::uFuncoesKv::FormAguarde->isVisible());
    // The popup is held outside the fixture, so it has to be closed here or it would stay up for
    // the tests that follow.
    shared::FechaAguarde();
}

} // namespace
