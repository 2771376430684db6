/*
 * Checks the customer contacts report from the loaded rows to the printed page. The suite loads
 * its data once, and the tests read it through one filter builder whose results are compared as
 * lists of contact ids. The page checks then follow a fixed path: prepare the report, build its
 * layout, configure it with loaded rows, generate the PDF, search its text and compare the result
 * with a golden.
 */
#include "backoffice/reports/finance/contacts_report.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// The contacts of the management day (1 MARIA SILVA 20/03 to make, 2 JOAO SOUZA 20/03 made that day, 3 JOAO SOUZA
// 21/03 to make) and 4, MARIA SILVA's of 05/03 made on 06/03; JOAO SOUZA's phones.
class Contatos : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The day goes in first: the update below needs the row of customer 2 to exist, otherwise
        // it would change nothing and the phone checks would fail.
        rel::CarregaDiaGerencial(rel::conexao());
        rel::Exec(QStringLiteral(
            "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO, ID_FORMAS, "
            "DT_CONTATO, HR_CONTATO, CONTATO, CONTEUDO) values (4, 1, '2024-03-05', '14:00', 'NEGOCIACAO', 1, "
            "'2024-03-06', '15:30', 'ANA', 'LIGOU E PAGOU')"));
        // One phone has an area code and the other has none, so a single row exercises both ways
        // of printing a phone.
        rel::Exec(QStringLiteral("update TB_CLIENTE set DDD_COMER = '47', FONE_COMER = '32221111', DDD_CELUL = null, "
                                 "FONE_CELUL = '99998888' where ID_CLIENTE = 2"));
    }
    // A customer of 0 and an empty id list stand for no restriction. The period is the whole month
    // in every call, so only selection and type change the result.
    static TFiltroContatos filtro(TSelecaoContatos s, TTipoContato t, int cliente = 0, QList<int> ids = {})
    {
        TFiltroContatos f;
        f.inicio = rel::kInicioMes;
        f.fim = rel::kFimMes;
        f.selecao = s;
        f.tipo = t;
        f.cliente = cliente;
        f.filtrados = ids;
        return f;
    }
    static std::string ids(const TFiltroContatos &f)
    {
        // The ids come back one per line in row order, so a comparison checks the sorting as well
        // as which contacts were selected.
        return rel::Linhas(*CarregaContatos(rel::conexao(), f), {"ID_CONTATO"});
    }
};

} // namespace

TEST(FoneContato, ComOuSemDdd)
{
    // The area code goes in brackets before the number; without one the number stands alone, with
    // no empty brackets.
    EXPECT_EQ(FoneContato(QStringLiteral("47"), QStringLiteral("32221111")), QStringLiteral("(47)32221111"));
    EXPECT_EQ(FoneContato(QString(), QStringLiteral("99998888")), QStringLiteral("99998888"));
}

TEST_F(Contatos, ClienteTiposEFiltrados)
{
    using S = TSelecaoContatos;
    using T = TTipoContato;
    // Customer 1 has one contact of each kind, 1 still to make and 4 made, so the two types must
    // split them.
    EXPECT_EQ(ids(filtro(S::Selecionado, T::Agendados, 1)), "1");
    EXPECT_EQ(ids(filtro(S::Selecionado, T::Efetuados, 1)), "4");
    // both by contact date, the one still to make first
    EXPECT_EQ(ids(filtro(S::Selecionado, T::Todos, 2)), "3\n2");
    EXPECT_EQ(ids(filtro(S::Todos, T::Efetuados)), "4\n2");
    // The customer argument stays 0 here and the id list decides: customer 2 has contacts 2 and 3,
    // and only 3 is still to make.
    EXPECT_EQ(ids(filtro(S::Filtro, T::Agendados, 0, {2})), "3");
    // the list empty: every customer
    EXPECT_EQ(ids(filtro(S::Filtro, T::Agendados)), "1\n3");
    // These rows are checked here and then printed below, so a wrong page with right rows points
    // at the layout.
    const auto d = CarregaContatos(rel::conexao(), filtro(S::Selecionado, T::Todos, 2));
    EXPECT_EQ(rel::Linhas(*d, {"NOME", "FONE_COMER", "FONE_CELUL", "DESCRICAO"}),
              "JOAO SOUZA|(47)32221111|99998888|WhatsApp\nJOAO SOUZA|(47)32221111|99998888|Telefone");

    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelContatos(r);
    // Selection and type are handed over again because the heading depends on them: one customer
    // is named at the top, while the list of all customers names each one beside its contact.
    ConfiguraRelContatos(r, d, S::Selecionado, T::Todos);
    const QString t = rel::GeraPdf(r, QStringLiteral("contatos_cliente"));
    for (const char *e : {"Relatório de Contatos", "Cliente: JOAO SOUZA", "Data", "Contato", "Hora", "Dt. Contato",
                          "Forma", "Assunto: AMANHA", "Fone: (47)32221111 99998888", "WhatsApp", "20/03/2024"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("contatos_cliente"), r);

    platform::report::Report e;
    rel::PreparaBase(e, rel::kInicioMes, rel::kFimMes);
    MontaRelContatos(e);
    ConfiguraRelContatos(e, CarregaContatos(rel::conexao(), filtro(S::Todos, T::Efetuados)), S::Todos, T::Efetuados);
    const QString te = rel::GeraPdf(e, QStringLiteral("contatos_efetuados"));
    // 06/03/2024 is the day contact 4 was made, not the day it was scheduled (05/03), so finding
    // it proves that the date of the contact itself is printed.
    for (const char *x : {"Relatório de Contatos de Clientes - Efetuados", "Dt. Agenda:", "Dt. Contato:", "06/03/2024",
                          "Conteúdo:", "LIGOU E PAGOU", "Cliente:", "MARIA SILVA"})
        EXPECT_NE(te.indexOf(QString::fromUtf8(x)), -1) << x << "\n" << te.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("contatos_efetuados"), e);
}
