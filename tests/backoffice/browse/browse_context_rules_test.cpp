// The context menu's opening rules over module, profile and row; the marks' batch decisions, their total
// for the logged-in employee, the PIX clearing and the print and export helpers.
#include "backoffice/browse/browse_context_rules.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QVariant>

#include "platform/db/query.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

using Linha = QHash<QString, QVariant>;

// Turns a row into the field reader that the rules are called with. The closure holds its own copy
// of the row, so a temporary such as de({}) can still be read after this returns. A field that the
// row lacks reads as an invalid QVariant, which is how a case says that a column is absent.
ValorCampo de(const Linha &linha)
{
    return [linha](const QString &campo) { return linha.value(campo); };
}

// Builds the input shared by the menu cases: Excluir enabled and both CFOP questions answered from
// fixed codes, so the cases need no database. Codes outside those three, such as 5102 and 1102,
// answer false to both and stand for ordinary documents. The employee defaults to 3; a case passes
// 0 when the employee itself matters.
EntradaMenuContexto entrada(const char *modulo, const char *perfil, int funcionario = 3)
{
    EntradaMenuContexto e;
    e.modulo = QString::fromLatin1(modulo);
    e.perfil = QString::fromLatin1(perfil);
    e.idFuncionario = funcionario;
    e.excluirHabilitado = true;
    // 1202 and 5202 are returns, 1949 an entry remittance return
    e.cfopDevolucaoRetorno = [](const QString &c) { return c == "1202" || c == "5202"; };
    e.cfopEntradaRemessaRetorno = [](const QString &c) { return c == "1949"; };
    return e;
}

// One row of the menu table, filled by position, so the order of the members must match the
// initialisers below. A name in desabilitados counts only if it is in visiveis too, because the
// enabled state is asked just of the items shown.
struct Caso
{
    const char *nome;
    EntradaMenuContexto entrada;
    Linha linha;
    QStringList visiveis;      // the items shown, in the menu's order
    QStringList desabilitados; // of those, the ones disabled
};

} // namespace

TEST(BrowseContextMenuRules, ItemsShownAndEnabledByModuleProfileAndRow)
{
    // A closed receivable still shows these four items; what changes is that the first two are
    // disabled, while the batch item and LimparTX_IDReceber stay enabled.
    const QStringList receber{"MenuItemReceberEstaConta", "MenuItemMarcarReceber",
                              "MenuItemMarcarParaReceberTodas", "LimparTX_IDReceber"};
    const QStringList pagar{"MenuItemPagarEstaConta", "MenuItemMarcarPagar", "MenuItemMarcarParaPagarTodas"};
    // Neighbouring cases mostly differ in one input, so a failure points at the rule behind it.
    // For payables, TIP_CTAPAG "N" shows the three payment items, "A" replaces them with
    // MenuItemConverter and "F" shows none. For sales, CFOP 5202 or ENT_SAI 0 leaves just
    // mniClonarNota, and model 55 adds the cancel and DANFE items to what model 65 shows.
    const QList<Caso> casos{
        {"open receivable, full", entrada("CTASRECEBER", "11100000"), {{"VLR_RECEBIDO", 0}}, receber, {}},
        {"receivable with a debit of 5,00",
         entrada("CTASRECEBER", "11110000"),
         {{"VLR_DEBITO", 5.0}},
         receber,
         {"MenuItemReceberEstaConta", "MenuItemMarcarReceber"}},
        {"received receivable",
         entrada("CTASRECEBER", "11100000"),
         {{"VLR_RECEBIDO", 10.0}},
         receber,
         {"MenuItemReceberEstaConta", "MenuItemMarcarReceber"}},
        {"receivable settled by cash-back",
         entrada("CTASRECEBER", "11100000"),
         {{"ID_BAIXA", 12}, {"HISTORICO", "USO DE CASHBACK"}},
         receber,
         {"MenuItemReceberEstaConta", "MenuItemMarcarReceber"}},
        {"receivable, restricted profile", entrada("CTASRECEBER", "01000000"), {}, {}, {}},
        {"receivable, supervisor",
         entrada("CTASRECEBER", "11100000", 0),
         {},
         receber + QStringList{"MenuItemDesMarcarTodas"},
         {}},
        {"ordinary payable", entrada("CTASPAGAR", "11100000"), {{"TIP_CTAPAG", "N"}}, pagar, {}},
        {"paid payable",
         entrada("CTASPAGAR", "11100000"),
         {{"VLR_PAGTO", 10.0}},
         pagar,
         {"MenuItemPagarEstaConta", "MenuItemMarcarPagar"}},
        {"scheduled payable",
         entrada("CTASPAGAR", "11100000"),
         {{"TIP_CTAPAG", "A"}},
         {"MenuItemConverter"},
         {}},
        {"fixed payable", entrada("CTASPAGAR", "11100000"), {{"TIP_CTAPAG", "F"}}, {}, {}},
        {"payable, view only", entrada("CTASPAGAR", "00001000"), {}, {}, {}},
        {"cheque in hand",
         entrada("CHEQUESPRE", "00001000"),
         {{"ID_STATUS", 1}},
         {"MenuItemMarcarCheque", "MenuItemMarcarParaDepositarTodos"},
         {}},
        {"cheque of status 5",
         entrada("CHEQUESPRE", "11100000"),
         {{"ID_STATUS", 5}},
         {"MenuItemMarcarCheque", "MenuItemMarcarParaDepositarTodos", "mniBaixaresteCheque"},
         {"MenuItemMarcarCheque"}},
        {"deposited cheque",
         entrada("CHEQUESPRE", "11100000"),
         {{"ID_STATUS", 2}},
         {"MenuItemMarcarCheque", "MenuItemMarcarParaDepositarTodos"},
         {"MenuItemMarcarCheque"}},
        {"authorised model-65 sale",
         entrada("NFVENDA", "11100000"),
         {{"STATUS", "E"}, {"NF_MODELO", "65"}, {"CFOP", "5102"}, {"ENT_SAI", 1}},
         {"mniClonarNota", "mniDevolucaoNota", "DevoluoPartial1"},
         {}},
        {"authorised model-55 sale",
         entrada("NFVENDA", "11100000"),
         {{"STATUS", "E"}, {"NF_MODELO", "55"}, {"CFOP", "5102"}, {"ENT_SAI", 1}},
         {"mniClonarNota", "mniDevolucaoNota", "DevoluoPartial1", "CancelarInutilizarNFe1",
          "VisualizarDANFE2"},
         {}},
        {"a return sale",
         entrada("NFVENDA", "11100000"),
         {{"STATUS", "E"}, {"NF_MODELO", "65"}, {"CFOP", "5202"}},
         {"mniClonarNota"},
         {}},
        {"an entry sale document",
         entrada("NFVENDA", "11100000"),
         {{"STATUS", "E"}, {"CFOP", "5102"}, {"ENT_SAI", 0}},
         {"mniClonarNota"},
         {}},
        {"a sale not issued", entrada("NFVENDA", "11100000"), {{"STATUS", "C"}}, {"mniClonarNota"}, {}},
        {"a daily movement entry", entrada("MOVDIARIO", "11100000"), {{"ID_MOVTO", 1}}, {"DepsitoLocalizado1"}, {}},
        {"issued purchase",
         entrada("NFCOMPRA", "11100000"),
         {{"STATUS", "E"}, {"CFOP", "1102"}},
         {"mniDevolucaoNota", "DevoluoPartial1"},
         {}},
        {"remittance return purchase",
         entrada("NFCOMPRA", "11100000"),
         {{"STATUS", "E"}, {"CFOP", "1949"}},
         {},
         {}},
        {"customers", entrada("CLIENTES", "11110000", 0), {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const MenuContexto m = RegrasMenuContexto(c.entrada, de(c.linha));
        // Both lists are sorted as copies before they are compared, so a case checks which items
        // are shown and not their order. A repeated item would still fail, since sorting keeps
        // duplicates.
        QStringList esperado = c.visiveis;
        QStringList obtido = m.visiveis();
        esperado.sort();
        obtido.sort();
        EXPECT_EQ(obtido, esperado);
        // Runs over the items the menu really shows and expects each to be enabled unless the case
        // lists it, so an item disabled without being listed fails as well.
        for (const QString &nome : m.visiveis())
            EXPECT_EQ(m.habilitado(nome), !c.desabilitados.contains(nome)) << nome.toStdString();
    }
}

TEST(BrowseContextMenuRules, CancelFollowsExcluirAndTheClearAllCaptionFollowsTheModule)
{
    EntradaMenuContexto e = entrada("NFVENDA", "11100000");
    // Excluir is the one input changed from the base. The model-55 document must keep its cancel
    // item visible and merely lose the enabled state, so hiding it would be a failure here.
    e.excluirHabilitado = false;
    const Linha nota{{"STATUS", "E"}, {"NF_MODELO", "55"}, {"CFOP", "5102"}};
    const MenuContexto m = RegrasMenuContexto(e, de(nota));
    EXPECT_TRUE(m.visivel("CancelarInutilizarNFe1"));
    EXPECT_FALSE(m.habilitado("CancelarInutilizarNFe1"));

    // Employee 0 is passed because the clear-all item is offered to that employee; its caption
    // speaks of accounts for titles and of cheques for CHEQUESPRE.
    EXPECT_EQ(RegrasMenuContexto(entrada("CTASPAGAR", "11100000", 0), de({})).legendaDesmarcarTodas,
              "Desmarcar Todas as Contas (de Todos os Usuários)");
    const MenuContexto cheques =
        RegrasMenuContexto(entrada("CHEQUESPRE", "11100000", 0), de({{"ID_STATUS", 1}}));
    EXPECT_EQ(cheques.legendaDesmarcarTodas, "Desmarcar Todos os Cheques (de Todos os Usuários)");
    EXPECT_TRUE(cheques.visivel("MenuItemDesMarcarTodas"));
    // The same module opened by employee 4 must not offer the item, since it clears the marks of
    // all users.
    EXPECT_FALSE(
        RegrasMenuContexto(entrada("CHEQUESPRE", "11100000", 4), de({})).visivel("MenuItemDesMarcarTodas"));
}

// The decision for one row in a batch run. An open title gives Alternar whether or not it is
// marked; a closed one gives Remover if MARCADO is "S" and Nada otherwise. Cheques differ: one of
// status 6 gives Nada even when marked. A module without marks gives Nada.
TEST(BrowseContextMenuRules, BatchMarkingTogglesOpenRowsAndUnmarksTheOthers)
{
    struct Marca
    {
        const char *modulo;
        Linha linha;
        AcaoMarcarTodas acao;
    };
    const QList<Marca> casos{
        {"CTASRECEBER", {}, AcaoMarcarTodas::Alternar},
        {"CTASRECEBER", {{"MARCADO", "S"}}, AcaoMarcarTodas::Alternar},
        {"CTASRECEBER", {{"VLR_DEBITO", 5.0}, {"MARCADO", "S"}}, AcaoMarcarTodas::Remover},
        {"CTASRECEBER", {{"VLR_DEBITO", 5.0}, {"MARCADO", "N"}}, AcaoMarcarTodas::Nada},
        {"CTASRECEBER", {{"VLR_RECEBIDO", 3.0}, {"MARCADO", "S"}}, AcaoMarcarTodas::Remover},
        {"CTASPAGAR", {{"VLR_PAGTO", 0}}, AcaoMarcarTodas::Alternar},
        {"CTASPAGAR", {{"VLR_PAGTO", 9.0}, {"MARCADO", "S"}}, AcaoMarcarTodas::Remover},
        {"CTASPAGAR", {{"VLR_PAGTO", 9.0}}, AcaoMarcarTodas::Nada},
        {"CHEQUESPRE", {{"ID_STATUS", 1}}, AcaoMarcarTodas::Alternar},
        {"CHEQUESPRE", {{"ID_STATUS", 6}, {"MARCADO", "S"}}, AcaoMarcarTodas::Nada},
        {"CLIENTES", {}, AcaoMarcarTodas::Nada},
    };
    for (const Marca &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + QVariant(c.linha).toString().toStdString());
        EXPECT_EQ(AcaoMarcarTodasLinha(QString::fromLatin1(c.modulo), de(c.linha)), c.acao);
    }
    // The key column differs by module, and an empty name is the answer for a module whose rows
    // cannot be marked.
    EXPECT_EQ(CampoMarcado("CTASRECEBER"), "ID_CTAREC");
    EXPECT_EQ(CampoMarcado("CTASPAGAR"), "ID_CTAPAG");
    EXPECT_EQ(CampoMarcado("CHEQUESPRE"), "ID_CHEQUE");
    EXPECT_EQ(CampoMarcado("NFVENDA"), "");
}

TEST(BrowseContextMenuRules, OneTitleIsMarkedOnlyWhileItIsOpen)
{
    // what a single mark checks again at the click (a shortcut or a stale menu must not mark a closed one)
    const QList<std::pair<Linha, bool>> pagar{
        {{}, true},
        {{{"TIP_CTAPAG", "N "}, {"VLR_PAGTO", 0}}, true},
        {{{"TIP_CTAPAG", "A"}}, false},
        {{{"TIP_CTAPAG", "F "}}, false},
        {{{"VLR_PAGTO", 0.01}}, false},
    };
    // "N " and "F " carry a trailing blank and must be read as "N" and "F". A row without a type
    // counts as markable, and a payment of a single cent, 0.01, is enough to close the title.
    for (const auto &[linha, marcavel] : pagar) {
        SCOPED_TRACE(QVariant(linha).toString().toStdString());
        EXPECT_EQ(TituloPagarMarcavel(de(linha)), marcavel);
    }
    const QList<std::pair<Linha, bool>> receber{
        {{}, true},
        {{{"VLR_RECEBIDO", 2.0}}, false},
        {{{"VLR_DEBITO", 1.0}}, false},
    };
    // A receivable is closed by either amount alone: 2.0 received or a debit of 1.0.
    for (const auto &[linha, aberto] : receber) {
        SCOPED_TRACE(QVariant(linha).toString().toStdString());
        EXPECT_EQ(TituloReceberEmAberto(de(linha)), aberto);
    }
}

TEST(BrowsePrintHelpers, TitlesCsvNamesAndTheColumnRowsPutBack)
{
    EXPECT_EQ(TituloImpressaoModulo("CLIENTES"), "Relatório de Clientes");
    EXPECT_EQ(TituloImpressaoModulo("CHEQUESPRE"), "Cheques Pré-Datados");
    EXPECT_EQ(TituloImpressaoModulo("CAIXA"), "Caixa");
    // A module without a print title answers with an empty string, not with its own name.
    EXPECT_EQ(TituloImpressaoModulo("GERADORRELATORIOS"), "");

    // The folder may come with or without its final slash; the result has exactly one. Separators
    // and dots in the title must not lead out of the folder: "../../etc/passwd" becomes
    // "etcpasswd" and "a\..\b...." becomes "ab". A title with nothing left, such as "/", falls
    // back to "relatorio".
    EXPECT_EQ(ArquivoExportacaoCSV("/tmp/x", "Vendas do mês"), "/tmp/x/Vendas do mês.csv");
    EXPECT_EQ(ArquivoExportacaoCSV("/tmp/x/", "../../etc/passwd"), "/tmp/x/etcpasswd.csv");
    EXPECT_EQ(ArquivoExportacaoCSV("/tmp/x", "a\\..\\b...."), "/tmp/x/ab.csv");
    EXPECT_EQ(ArquivoExportacaoCSV("/tmp/x", "/"), "/tmp/x/relatorio.csv");

    // Each entry is field, position and width, with position -1 for a hidden column. Between the
    // saved and the current state NOME has moved from 0 to 1, CPF has been hidden, FONE is hidden
    // in both and NOVO exists just now.
    const QVector<shared::TColunaGrid> salvas{{"NOME", 0, 120}, {"CPF", 1, 0}, {"FONE", -1, 80}};
    const QVector<shared::TColunaGrid> atuais{
        {"NOME", 1, 120}, {"CPF", -1, 0}, {"FONE", -1, 80}, {"NOVO", 2, 0}};
    const QVector<RestauracaoColuna> r = ColunasARestaurar(salvas, atuais);
    // An assertion and not an expectation, because the lines below index r up to 3.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].posicao, 0);
    EXPECT_EQ(r[0].largura, 120);
    EXPECT_TRUE(r[0].tornarVisivel);
    EXPECT_EQ(r[1].posicao, 1);
    // CPF is hidden now but was saved at position 1, so it has to be shown again.
    EXPECT_TRUE(r[1].tornarVisivel);
    EXPECT_EQ(r[2].posicao, -1);
    EXPECT_FALSE(r[2].tornarVisivel);
    // A column with no saved entry comes after the saved ones and gets position -1, so it is not
    // shown.
    EXPECT_EQ(r[3].campo, "NOVO");
    EXPECT_EQ(r[3].posicao, -1);
    EXPECT_FALSE(r[3].tornarVisivel);
}

namespace {

// Gives each test the same three receivables and two payables in the shared test database. Ids
// 9001 to 9010 are reserved for these rows and removed both before and after a test, while the
// table of marks is emptied completely.
class BrowseMarksTest : public ::testing::Test
{
protected:
    static platform::db::Connection &conn() { return test::TestDatabase::instance().connection(); }
    static void exec(const QString &sql)
    {
        platform::db::Query q(conn(), sql);
        q.execute();
    }
    // Reads the first field of the first row. No row and a null field both give an invalid
    // QVariant, so isValid() being false is how the tests recognise a cleared column.
    static QVariant valor(const QString &sql)
    {
        platform::db::Query q(conn(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
    }
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conn();
        // Deletes before inserting, so rows left by an interrupted run cannot collide with the new
        // ones or alter the totals.
        exec("delete from TB_TEMP_MARCADO");
        exec("delete from TB_CONTA_RECEBER where ID_CTAREC between 9001 and 9010");
        exec("delete from TB_CONTA_PAGAR where ID_CTAPAG between 9001 and 9010");
        // Creates 9001, 9002 and 9003 with 10.25, 20.25 and 30.25. The amounts differ, so a total
        // reveals which titles were added up.
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, VLR_CTAREC) values (%1, "
                                "'R%1', %2)")
                     .arg(9000 + i)
                     .arg(i * 10 + 0.25));
        // Id 9001 exists in both tables on purpose: only the module number in a mark tells the
        // payable from the receivable.
        exec("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, VLR_CTAPAG) values (9001, 'P1', 7.5)");
        exec("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, VLR_CTAPAG) values (9002, 'P2', 2)");
    }
    void TearDown() override
    {
        exec("delete from TB_TEMP_MARCADO");
        exec("delete from TB_CONTA_RECEBER where ID_CTAREC between 9001 and 9010");
        exec("delete from TB_CONTA_PAGAR where ID_CTAPAG between 9001 and 9010");
    }
};

} // namespace

TEST_F(BrowseMarksTest, TotalsCountOnlyTheLoggedInEmployeesMarks)
{
    // employee 3 marks 9001 and 9002, employee 4 marks 9003 (and 9001)
    for (int id : {9001, 9002})
        ASSERT_TRUE(shared::AtualizaMarcado(conn(), id, 3, 10, false, false));
    for (int id : {9003, 9001})
        ASSERT_TRUE(shared::AtualizaMarcado(conn(), id, 4, 10, false, false));
    // Same title id and employee, but module 11, so this must add a payable mark and leave the
    // receivable mark in place.
    ASSERT_TRUE(shared::AtualizaMarcado(conn(), 9001, 3, 11, false, false));
    // Employee 3 has 10.25 + 20.25 = 30.50 and employee 4 has 30.25 + 10.25 = 40.50; title 9001
    // counts once for each of them.
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CTASRECEBER", 3), "Total de contas a Receber : 30,50");
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CTASRECEBER", 4), "Total de contas a Receber : 40,50");
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CTASPAGAR", 3), "Total de contas a Pagar : 7,50");
    // With nothing marked the text still comes, with 0,00; the empty text is kept for modules that
    // have no marks.
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CTASPAGAR", 4), "Total de contas a Pagar : 0,00");
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CLIENTES", 3), "");

    // toggling again unmarks only this employee's row
    ASSERT_TRUE(shared::AtualizaMarcado(conn(), 9001, 3, 10, false, false));
    // The repeated call took 9001 out of employee 3's total, 30.50 - 10.25 = 20.25, while employee
    // 4's mark on the same title stays.
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CTASRECEBER", 3), "Total de contas a Receber : 20,25");
    EXPECT_EQ(TextoTotalizaMarcados(conn(), "CTASRECEBER", 4), "Total de contas a Receber : 40,50");

    // clearing a module removes every employee's marks of it, and only of it
    ASSERT_TRUE(Desmarca_Todas(conn(), 10));
    EXPECT_EQ(valor("select count(*) from TB_TEMP_MARCADO where ID_MODULO = 10").toInt(), 0);
    // The mark left is employee 3's on payable 9001.
    EXPECT_EQ(valor("select count(*) from TB_TEMP_MARCADO where ID_MODULO = 11").toInt(), 1);
}

TEST_F(BrowseMarksTest, ClearingThePixChargeBindsTheTitleAndTouchesNoOther)
{
    // All three titles get a charge first, so that the untouched neighbours can show that only
    // 9002 was cleared.
    exec("update TB_CONTA_RECEBER set TXID_QRCODE_PIX = 'TX' || ID_CTAREC, QRCODE = '000201...', "
         "ID_BANK_ACCOUNT = 'conta-1' where ID_CTAREC between 9001 and 9003");
    ASSERT_TRUE(LimpaDadosPixReceber(conn(), 9002));
    EXPECT_FALSE(valor("select TXID_QRCODE_PIX from TB_CONTA_RECEBER where ID_CTAREC = 9002").isValid());
    EXPECT_FALSE(valor("select QRCODE from TB_CONTA_RECEBER where ID_CTAREC = 9002").isValid());
    EXPECT_FALSE(valor("select ID_BANK_ACCOUNT from TB_CONTA_RECEBER where ID_CTAREC = 9002").isValid());
    // Three charges less the one cleared leaves two.
    EXPECT_EQ(valor("select count(*) from TB_CONTA_RECEBER where ID_CTAREC between 9001 and 9003 and "
                    "TXID_QRCODE_PIX is not null")
                  .toInt(),
              2);
}

TEST_F(BrowseMarksTest, AFailingMarkSaysSoAndAFailingClearAnswersFalse)
{
    // Installed before the failing call, so that its message is recorded and can be read below.
    auto hook = test::RecordingMessageHook::install();
    // the procedure's SMALLINT employee cannot take this number
    EXPECT_FALSE(shared::AtualizaMarcado(conn(), 9001, 100000, 10, false, false));
    // Stops the test if no message came, since texts()[0] is read next.
    ASSERT_EQ(hook->texts().size(), 1u);
    EXPECT_EQ(hook->texts()[0], "Não foi possível atualizar a seleção de registros em exibição.");
    // Here 100000 is the module, not the employee; the failure must come back as false.
    EXPECT_FALSE(Desmarca_Todas(conn(), 100000));
}
