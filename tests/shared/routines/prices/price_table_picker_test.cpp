/*
 * Checks how a price table is searched, chosen, refused and removed, and how the parameters that
 * switch tables on per module are offered and written. The fixture empties both the price tables
 * and the parameters, adds four tables and gives each test a new picker tied to its itens list.
 * Whether that list is empty decides much of the behaviour: with lines in the document, removing a
 * table asks first, choosing one warns, and a customer's table is not taken. Answers to questions
 * are placed in hook before the call that asks, and the messages are read back from it afterwards.
 */
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "price_tables_fixture.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/prices/price_table_picker.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using shared::TPesqTabelaPrecos;

namespace {

class EscolhaTabelaPreco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        // With the parameters emptied as well, every module starts with its setting unwritten,
        // which the last two tests rely on.
        tdb.emptyTables({QStringLiteral("TB_EST_TAB_PRECO"), QStringLiteral("TB_PARAMETRO")});
        conexao = &tdb.connection();
        // The rows are chosen for the search: 12 and 13 begin with the same word, 14 is inactive,
        // and 15 has digits and a "%" in its name.
        test::InsereTabelaPreco(*conexao, 12, QStringLiteral("Abc Atacado"), 0, 0, QStringLiteral("10"));
        test::InsereTabelaPreco(*conexao, 13, QStringLiteral("Abc Varejo"), 0, 0, QStringLiteral("5"));
        test::InsereTabelaPreco(*conexao, 14, QStringLiteral("Funcionarios"), 0, 0, QStringLiteral("15"), {},
                                QStringLiteral("I"));
        test::InsereTabelaPreco(*conexao, 15, QStringLiteral("100% off"), 0, 0, QStringLiteral("100"));
        hook = test::RecordingMessageHook::install();
        picker = std::make_unique<TPesqTabelaPrecos>(*conexao);
        picker->setUsar_Tab_Preco(true);
        picker->DataSet_Itens = &itens;
    }

    // The current list as "key:name" texts in the order the picker gives them, so one comparison
    // covers content and order.
    QStringList Nomes()
    {
        QStringList r;
        for (const auto &l : picker->Lista())
            r << QString::number(l.ID_TAB_PRECO) + QLatin1Char(':') + l.DESCRICAO;
        return r;
    }

    platform::db::Connection *conexao = nullptr;
    std::shared_ptr<test::RecordingMessageHook> hook;
    std::vector<shared::TLinhaTabelaPreco> itens;
    // Holds a pointer to itens. Being declared after it, the picker is destroyed first and never
    // outlives the list.
    std::unique_ptr<TPesqTabelaPrecos> picker;
};

TEST_F(EscolhaTabelaPreco, SearchByKeyOrByTheBeginningOfTheName)
{
    struct Caso
    {
        QString texto;
        QStringList esperado;
    };
    // A text matches a whole key or the start of a name, whatever the case: "abc" finds both "Abc"
    // tables, while "bc", found only inside the names, finds none. A quote in the text is just
    // another character, and an empty text finds nothing instead of everything.
    const Caso casos[] = {
        {QStringLiteral("12"), {QStringLiteral("12:Abc Atacado")}},
        {QStringLiteral("abc"), {QStringLiteral("12:Abc Atacado"), QStringLiteral("13:Abc Varejo")}},
        {QStringLiteral("bc"), {}},
        {QStringLiteral("14"), {}},                                // inactive
        {QStringLiteral("100%"), {QStringLiteral("15:100% off")}}, // "%" is not a wildcard
        {QStringLiteral("1'; drop"), {}},
        {QString(), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        picker->Abrir_Tabela_Preco(c.texto, 0, false);
        EXPECT_EQ(Nomes(), c.esperado);
    }
    // With no text, a key to include and the last argument true, the list is the full one: an
    // empty row with key 0, the active tables by name, and the inactive table 14 with a mark on
    // its name.
    picker->Abrir_Tabela_Preco(QString(), 14, true);
    EXPECT_EQ(Nomes(), (QStringList{QStringLiteral("0:"), QStringLiteral("15:100% off"),
                                    QStringLiteral("12:Abc Atacado"), QStringLiteral("13:Abc Varejo"),
                                    QStringLiteral("14:Funcionarios (Inativa)")}));
}

TEST_F(EscolhaTabelaPreco, TypedChoice)
{
    using R = TPesqTabelaPrecos::TResultadoDigitado;
    EXPECT_EQ(picker->EscolhaDigitada(QStringLiteral("12")), R::Selecionou);
    EXPECT_EQ(picker->Selecionada(), 12);
    // The key was typed, but the field now shows the table's name.
    EXPECT_EQ(picker->TextoEdicao(), QStringLiteral("Abc Atacado"));
    // A prefix of several tables drops the list down and takes nothing yet.
    EXPECT_EQ(picker->EscolhaDigitada(QStringLiteral("Abc")), R::MostrarLista);
    EXPECT_EQ(picker->Selecionada(), 12);
    // A text that matches no table empties the field but leaves the selection alone: 12 is still
    // in use. Removing it takes an empty text, as below.
    EXPECT_EQ(picker->EscolhaDigitada(QStringLiteral("zzz")), R::Limpou);
    EXPECT_TRUE(picker->TextoEdicao().isEmpty());
    EXPECT_EQ(picker->Selecionada(), 12);
    // An empty text with no items removes the table silently.
    EXPECT_EQ(picker->EscolhaDigitada(QString()), R::Selecionou);
    // Key 0 means no table. With itens empty there is nothing to protect, so no question is asked.
    EXPECT_EQ(picker->Selecionada(), 0);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(EscolhaTabelaPreco, RemovingTheTableWithItemsAsksFirst)
{
    picker->setTabelaPreco(12, false, false);
    itens = {{1, 7, 12, platform::Currency(1), platform::Currency(10), {}, {}}};
    // The answer has to be waiting before the call, since the question is asked inside it.
    hook->answers = {platform::AnswerNo};
    EXPECT_EQ(picker->EscolhaDigitada(QString()), TPesqTabelaPrecos::TResultadoDigitado::Recusou);
    EXPECT_EQ(picker->Selecionada(), 12);
    // After the refusal the field shows the name again, so the text and the selection still agree.
    EXPECT_EQ(picker->TextoEdicao(), QStringLiteral("Abc Atacado"));
    // An ASSERT, because the next line reads the first entry and would go out of range if nothing
    // had been asked.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("Atenção:\r\nDeseja excluir a Tabela de Preços?"));
    hook->answers = {platform::AnswerYes};
    picker->EscolhaDigitada(QString());
    EXPECT_EQ(picker->Selecionada(), 0);
    // Choosing a table with items: only the next lines use it.
    picker->EscolhaDigitada(QStringLiteral("13"));
    EXPECT_EQ(picker->Selecionada(), 13);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral(
                  "Atenção:\r\nSomente os próximos lançamentos serão calculados com a tabela indicada."));
}

TEST_F(EscolhaTabelaPreco, InactiveTableOnlyWhenAskedFor)
{
    // The last argument says whether an inactive table is accepted. Without it the call leaves no
    // table selected; with it, as when a saved document is opened again, 14 is taken.
    picker->setTabelaPreco(14, false, false);
    EXPECT_EQ(picker->Selecionada(), 0);
    picker->setTabelaPreco(14, false, true);
    EXPECT_EQ(picker->Selecionada(), 14);
    // The mark is added by the picker; the row itself holds just "Funcionarios".
    EXPECT_EQ(picker->Tabela_Preco().sNome, QStringLiteral("Funcionarios (Inativa)"));
    EXPECT_EQ(picker->Tabela_Preco().Status, QStringLiteral("I"));
}

TEST_F(EscolhaTabelaPreco, CustomerTableBeforeItsCategoryTable)
{
    // The customer has no table of its own, so the one of its category is used, key and name
    // alike.
    QMap<QString, QVariant> cliente{{QStringLiteral("ID_TAB_PRECO"), QVariant()},
                                    {QStringLiteral("ID_TAB_PRECO_TIPO_CLI"), 13},
                                    {QStringLiteral("TABELA_PRECO_TIPO_CLI"), QStringLiteral("Abc Varejo")}};
    EXPECT_EQ(TPesqTabelaPrecos::BuscaID_TabelaPreco_Cliente(cliente), 13);
    EXPECT_EQ(TPesqTabelaPrecos::BuscaNome_TabelaPreco_Cliente(cliente), QStringLiteral("Abc Varejo"));
    picker->Define_TabelaPreco_Cliente(cliente, false);
    EXPECT_EQ(picker->Selecionada(), 13);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cliente com Tabela de Preço Vinculada.")});
    // A document that already has items keeps its table.
    cliente[QStringLiteral("ID_TAB_PRECO")] = 12;
    itens = {{1, 7, 0, platform::Currency(1), platform::Currency(10), {}, {}}};
    // The customer's own table, 12, would now come before the category's 13, but the document has
    // a line, so the choice stays as it was.
    picker->Define_TabelaPreco_Cliente(cliente, false);
    EXPECT_EQ(picker->Selecionada(), 13);
    // An inactive customer table is not selected.
    itens.clear();
    cliente[QStringLiteral("ID_TAB_PRECO")] = 14;
    // The list is empty again, so it is the inactive status of 14 that stops it. The earlier
    // selection is kept, and the category's table is still 13.
    picker->Define_TabelaPreco_Cliente(cliente, false);
    EXPECT_EQ(picker->Selecionada(), 13);
}

TEST_F(EscolhaTabelaPreco, ClassLevelKeysAndTexts)
{
    // The argument picks between two separate parameters for the NFC-e: the customer's table or
    // tables in general.
    EXPECT_EQ(TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(true),
              QStringLiteral("NFCE_USAR_TABELA_PRECO_CLIENTE"));
    EXPECT_EQ(TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(false),
              QStringLiteral("NFCE_USAR_TABELA_PRECO"));
    // The second argument is the article joined to the preposition in the text: "a" gives "na
    // NF-e".
    EXPECT_EQ(
        TPesqTabelaPrecos::DescrParam_Usar_Tabela_Preco(QStringLiteral("NF-e"), QStringLiteral("a"), false),
        QStringLiteral("Usar Tabela de Preços na NF-e"));
    EXPECT_EQ(
        TPesqTabelaPrecos::DescrParam_Usar_Tabela_Preco(QStringLiteral("NFC-e"), QStringLiteral("a"), true),
        QStringLiteral("Usar Tabela de Preços do cliente na NFC-e"));
    TPesqTabelaPrecos::Msg_ClienteTabela_DocItens(QStringLiteral("F6"));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Atenção:\r\nJá tem itens lançados neste documento, a Tabela de "
                             "Preços deve ser informada manualmente (F6)."));
}

TEST_F(EscolhaTabelaPreco, SwitchingOnTheFirstModuleOffersTheOthersOnce)
{
    // The module just switched on, whose key is then passed on as the one that sets off the offer
    // to the others.
    shared::GravaParametro(*conexao, TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco(), QStringLiteral("S"),
                           {});
    hook->answers = {platform::AnswerNo};
    TPesqTabelaPrecos::GravarDemaisModulos(*conexao, TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Deseja ativar o parâmetro Usar Tabela de Preços  nos demais módulos também?"));
    EXPECT_EQ(hook->entries()[0].writeTransactions, 0); // asked before the transaction opened
    // The answer "no" is written down as "N" in the three other modules instead of leaving them
    // unset; the second call below finds them decided and does not ask again.
    for (const QString &k : {TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(false),
                             TPesqTabelaPrecos::Param_DAV_Usar_Tabela_Preco(),
                             TPesqTabelaPrecos::Param_DAVOS_Usar_Tabela_Preco()})
        EXPECT_EQ(shared::LeParametro(*conexao, k), QStringLiteral("N")) << k.toStdString();
    // The NFC-e customer parameter is not one of the modules offered, so it stays unwritten and
    // reads as an empty text.
    EXPECT_EQ(shared::LeParametro(*conexao, TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(true)),
              QString());
    TPesqTabelaPrecos::GravarDemaisModulos(*conexao, TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco());
    EXPECT_EQ(hook->entries().size(), 1u);
    // With one key on, no reminder.
    TPesqTabelaPrecos::Aviso_AtivarParametro(*conexao);
    // The NF-e parameter is still "S", and one module in use is enough to keep the reminder away.
    EXPECT_EQ(hook->entries().size(), 1u);
}

TEST_F(EscolhaTabelaPreco, ReminderWhenNoModuleUsesTables)
{
    // No parameter was written since SetUp emptied them, so no module counts as on and the
    // reminder appears.
    TPesqTabelaPrecos::Aviso_AtivarParametro(*conexao);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção!\r\nAtive o parâmetro Usar Tabela de Preços  nas "
                                         "configurações para iniciar o uso.")});
}

} // namespace
