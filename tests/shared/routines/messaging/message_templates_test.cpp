/*
 * Checks the stored e-mail and WhatsApp templates: saving, loading by module and kind, and
 * deciding which text to use. The decision depends on how many templates match: none gives the
 * default texts, one gives that template, and more leave the selection empty so that the user
 * picks from a list. The chosen text holds variables in angle brackets; the last tests cover which
 * variables the editors offer, how one is inserted at the caret and how they are replaced by
 * values.
 */
#include "shared/routines/messaging/message_templates.h"

#include <gtest/gtest.h>

#include "shared/routines/messaging/message_variables.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::Currency;

namespace {

class Modelos : public ::testing::Test
{
protected:
    tavil::platform::db::Connection &conexao = tavil::test::TestDatabase::instance().connection();
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables({"TB_EMAIL_TEMPLATES", "TB_WHATSAPP_TEMPLATES"});
    }
    // Saves a new template, as the id 0 asks for, and returns the id it was given. The other texts
    // are built from msg, so a test can tell which row and which column it is reading.
    int whats(const QString &msg, TModuloSistema modulo, TTipoMsgWhatsApp tipo)
    {
        return GravaModeloWhatsApp(conexao, {0, msg, ModuloSistemaParaTexto(modulo), "Modelo " + msg,
                                             int(tipo), "corpo de " + msg, "rodapé de " + msg});
    }
};

TEST_F(Modelos, ChooseModeGivesTheDefaultsTheOnlyOneOrNothing)
{
    const QString receber = ModuloSistemaParaTexto(tmsContaReceber);
    // No template: the default texts.
    const TSelecaoEmail padrao = ResolveSelecaoEmail(CarregaModelosEmail(conexao, receber));
    EXPECT_EQ(padrao.assunto, "Aviso de Vencimento cliente <NOME_EMITENTE>");
    // Eight parts mean seven carriage returns; the closing greeting is the sixth line, index 5.
    EXPECT_EQ(padrao.corpo.split('\r').size(), 8);
    EXPECT_EQ(padrao.corpo.split('\r').at(5), "Atenciosamente, ");
    EXPECT_EQ(ResolveSelecaoWhatsApp(CarregaModelosWhatsApp(conexao, receber, tmwUmaConta), tmwUmaConta),
              MensagemWhatsAppPadrao(tmwUmaConta));
    EXPECT_TRUE(MensagemWhatsAppPadrao(tmwVariasContas).contains("<QTDE_TITULOS>"));

    // One of the module and kind: that one; kinds and modules never mix.
    whats("várias", tmsContaReceber, tmwVariasContas);
    whats("agenda", tmsOSAgenda, tmwUmaConta);
    const int uma = whats("uma", tmsContaReceber, tmwUmaConta);
    // Three templates are stored by now, but only "uma" matches both the module and the kind, so
    // the other two do not make the choice ambiguous.
    EXPECT_EQ(ResolveSelecaoWhatsApp(CarregaModelosWhatsApp(conexao, receber, tmwUmaConta), tmwUmaConta),
              "uma");
    EXPECT_EQ(
        ResolveSelecaoWhatsApp(CarregaModelosWhatsApp(conexao, receber, tmwVariasContas), tmwVariasContas),
        "várias");
    // Two: empty, the list is shown.
    whats("outra", tmsContaReceber, tmwUmaConta);
    // "uma" and "outra" now both match, and neither is preferred over the other.
    EXPECT_TRUE(
        ResolveSelecaoWhatsApp(CarregaModelosWhatsApp(conexao, receber, tmwUmaConta), tmwUmaConta).isEmpty());
    // Without filters all four come back: várias, agenda, uma and outra.
    EXPECT_EQ(CarregaModelosWhatsApp(conexao).size(), 4);
    // An empty module and a kind of -1 filter nothing, which leaves the id alone to pick the row.
    EXPECT_EQ(CarregaModelosWhatsApp(conexao, {}, -1, uma).first().corpo, "corpo de uma");

    GravaModeloEmail(conexao, {0, "a1", "b1", receber, "d1"});
    GravaModeloEmail(conexao, {0, "a2", "b2", ModuloSistemaParaTexto(tmsOSAgenda), "d2"});
    // The e-mail for tmsOSAgenda is stored too, but loading by module leaves it out, so a single
    // match remains.
    const TSelecaoEmail unico = ResolveSelecaoEmail(CarregaModelosEmail(conexao, receber));
    EXPECT_EQ(unico.assunto, "a1");
    EXPECT_EQ(unico.corpo, "b1");
    GravaModeloEmail(conexao, {0, "a3", "b3", receber, "d3"});
    // vazia() tells the caller that nothing was settled, here because a1 and a3 both match.
    EXPECT_TRUE(ResolveSelecaoEmail(CarregaModelosEmail(conexao, receber)).vazia());
}

TEST_F(Modelos, SavingAnExistingTemplateKeepsItsRowAndModule)
{
    const int id = whats("agenda", tmsOSAgenda, tmwUmaConta);
    TModeloWhatsApp m = CarregaModelosWhatsApp(conexao, {}, -1, id).first();
    // The module is stored as text, and "36" is what ModuloSistemaParaTexto gives for tmsOSAgenda.
    EXPECT_EQ(m.modulo, "36");
    m.msg = "novo texto";
    // A template carrying its id updates that row and returns the same id. If it inserted instead,
    // the size check below would find two.
    EXPECT_EQ(GravaModeloWhatsApp(conexao, m), id);
    const QList<TModeloWhatsApp> todos = CarregaModelosWhatsApp(conexao);
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos.first().modulo, "36");
    EXPECT_EQ(todos.first().msg, "novo texto");
    EXPECT_EQ(todos.first().rodape, "rodapé de agenda");
    ExcluiModeloWhatsApp(conexao, id);
    EXPECT_TRUE(CarregaModelosWhatsApp(conexao).isEmpty());

    // The same rule for e-mail: id 0 inserts, and an existing id changes the row in place.
    const int e = GravaModeloEmail(conexao, {0, "assunto", "corpo", "36", "desc"});
    EXPECT_EQ(GravaModeloEmail(conexao, {e, "assunto 2", "corpo", "36", "desc"}), e);
    EXPECT_EQ(CarregaModelosEmail(conexao).first().assunto, "assunto 2");
    ExcluiModeloEmail(conexao, e);
    EXPECT_TRUE(CarregaModelosEmail(conexao).isEmpty());
}

TEST(VariaveisModelos, TheEditorsOfferTheirListsAndInsertAtTheCaret)
{
    // The e-mail variables depend on the module; the agenda module and no module at all both offer
    // none.
    EXPECT_EQ(VariaveisModeloEmail(tmsContaReceber).size(), 7);
    EXPECT_TRUE(VariaveisModeloEmail(tmsOSAgenda).isEmpty());
    EXPECT_TRUE(VariaveisModeloEmail(std::nullopt).isEmpty());
    // The kind matters as well: a message about one account starts its list with the history, one
    // about several with the number of titles.
    EXPECT_EQ(VariaveisModeloWhatsApp(tmsContaReceber, tmwUmaConta).first(), "<HISTORICO>");
    EXPECT_EQ(VariaveisModeloWhatsApp(tmsContaReceber, tmwVariasContas).first(), "<QTDE_TITULOS>");
    EXPECT_EQ(VariaveisModeloWhatsApp(tmsContaReceber, tmwVariasContas).last(), "<NOTA_FISCAL>");
    EXPECT_EQ(VariaveisModeloWhatsApp(tmsOSAgenda, tmwUmaConta).size(), 5);
    // Caret 3 falls after "Avi". A position past the end, such as 99 in a text of five letters,
    // inserts at the end.
    EXPECT_EQ(InsereVariavel("Aviso", 3, "<VALOR>"), "Avi<VALOR>so");
    EXPECT_EQ(InsereVariavel("Aviso", 99, "<X>"), "Aviso<X>");
}

TEST(SubstituicaoVariaveis, EachVariableItsValueAndFormatInOnePass)
{
    // The current moment for all the cases: due dates of 1, 10 and 20 March are then overdue, due
    // today and still to come.
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 0));
    struct Caso
    {
        QDate vencimento;
        Currency valor;
        Currency atualizado;
        const char *modelo;
        // Names match by exact case, so <valor> stays as typed, and so does <TECNICO>, which has
        // no value in this set.
        const char *esperado;
    } casos[] = {
        {QDate(2026, 3, 1), Currency(1234) + Currency::fromDouble(0.5), Currency(1300),
         "<VALOR>|<VALOR_ATUALIZADO>", "R$ 1.234,50|R$ 1.300,00"},
        {QDate(2026, 3, 1), Currency(100), Currency(102), "<DATA_VENCIMENTO> <MSG_VENCIDA_VENCENDO>",
         "01/03/2026 venceu em"},
        {QDate(2026, 3, 10), Currency(100), Currency(100), "<MSG_VENCIDA_VENCENDO>", "está vencendo HOJE"},
        {QDate(2026, 3, 20), Currency(100), Currency(100), "<MSG_VENCIDA_VENCENDO>|<MSG_VALOR_ATUALIZADO>|",
         "estará vencendo em||"},
        {QDate(2026, 3, 1), Currency(100), Currency(102), "<MSG_VALOR_ATUALIZADO>",
         "Valor atualizado com juros/multa em 10/03/2026 R$ 102,00."},
        {QDate(2026, 3, 1), Currency(100), Currency(102), "<DOCUMENTO> <NOME_EMITENTE> <TECNICO> <valor>",
         "D-77 LOJA <TECNICO> <valor>"},
    };
    for (const Caso &c : casos) {
        // The issuer's name is given with spaces around it and is expected back as "LOJA".
        const TVariaveis v =
            VariaveisEmailCobranca({"D-77", c.valor, c.atualizado, c.vencimento, "  LOJA "}, agora);
        EXPECT_EQ(SubstituiVariaveis(QString::fromUtf8(c.modelo), v), QString::fromUtf8(c.esperado))
            << c.modelo;
    }
    // A value holding a variable's text prints as typed.
    EXPECT_EQ(SubstituiVariaveis("<NOME_CLIENTE> deve <VALOR>",
                                 {{"<NOME_CLIENTE>", "<VALOR>"}, {"<VALOR>", "R$ 1,00"}}),
              "<VALOR> deve R$ 1,00");
    // Every occurrence of a variable is replaced, not just the first.
    EXPECT_EQ(SubstituiVariaveis("<A><A>", {{"<A>", "x"}}), "xx");
}

} // namespace
