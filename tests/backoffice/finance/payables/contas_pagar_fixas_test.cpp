// Fixed payables on the test database: the last payment in the period (same supplier and document prefix),
// the new template's defaults and key, and the saving checks that write nothing.
#include "contas_pagar_fixas_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice::contas;

// The template's document is ALUGUEL, so ALUGUEL-03 and ALUGUEL-04 both match its prefix and only
// the supplier tells them apart.
TEST_F(ContasPagarFixasTest, PagamentoNoPeriodoSoDoMesmoFornecedorEPrefixo)
{
    TContaPagarFixa c = modelo();
    ASSERT_TRUE(RecusaContaFixa(c).isEmpty());
    ASSERT_TRUE(GravaContaFixa(conexao(), c));
    const QDate inicio(hoje.year(), hoje.month(), 1);
    // The last day of the current month: from 1 February 2024, one month on is 1 March and one day
    // back is 29 February. Days 10 and 15 exist in every month, so both payments fall inside the
    // period.
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const QDate dia10(hoje.year(), hoje.month(), 10);
    // Settled on the 15th, later than the matching payment on the 10th: if the supplier were
    // ignored, the search would show this date in both checks below.
    pagaEm(8, QStringLiteral("ALUGUEL-04"), dia10.addDays(5)); // another supplier: does not count
    // A template with no matching payment is still listed, with an invalid date, so front() has a
    // row to read.
    EXPECT_FALSE(PesquisaContasFixas(conexao(), inicio, fim).front().pagamento.isValid());

    pagaEm(5, QStringLiteral("ALUGUEL-03"), dia10);
    const auto linhas = PesquisaContasFixas(conexao(), inicio, fim);
    // Must stop the test on failure, since the lines below index the first row.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].pagamento, dia10);
    EXPECT_EQ(linhas[0].fornecedor, QStringLiteral("IMOBILIARIA"));
    EXPECT_EQ(linhas[0].portador, QStringLiteral("CARTEIRA"));
    EXPECT_EQ(linhas[0].planoContas, QStringLiteral("ALUGUEL"));
    EXPECT_EQ(TextoPeriodicidade(linhas[0].conta.periodicidade), QStringLiteral("MENSALMENTE"));
    // Outside the period the payment does not show.
    EXPECT_FALSE(PesquisaContasFixas(conexao(), fim.addDays(1), fim.addDays(30)).front().pagamento.isValid());
}

// Follows a template's key through its life: 0 while new, set by the first save, kept by a later
// save, and 0 again when a deleted one is read.
TEST_F(ContasPagarFixasTest, NovoModeloComDefaultsEChaveNova)
{
    const TContaPagarFixa novo = NovaContaFixa(conexao());
    EXPECT_EQ(novo.id, 0);
    EXPECT_EQ(novo.idPortador, 1);
    EXPECT_EQ(novo.status, QStringLiteral("A"));
    EXPECT_EQ(novo.vencimento, hoje);
    EXPECT_EQ(novo.emissao, hoje);

    TContaPagarFixa a = modelo();
    TContaPagarFixa b = modelo();
    // GravaContaFixa writes the new key into its argument. The two templates have the same
    // content, so differing ids show that equal documents are stored as separate rows.
    ASSERT_TRUE(GravaContaFixa(conexao(), a));
    ASSERT_TRUE(GravaContaFixa(conexao(), b));
    EXPECT_GT(a.id, 0);
    EXPECT_NE(a.id, b.id);
    const TContaPagarFixa lido = LeContaFixa(conexao(), a.id);
    EXPECT_EQ(lido.documento, QStringLiteral("ALUGUEL"));
    EXPECT_EQ(lido.valor, reais("2500,00"));
    EXPECT_EQ(lido.periodicidade, 30);

    // Changed in place: the same key.
    TContaPagarFixa alterado = lido;
    // The copy carries the key read from the database, so saving it updates that row: the count
    // stays at 2 instead of rising to 3.
    alterado.status = QStringLiteral("I");
    ASSERT_TRUE(GravaContaFixa(conexao(), alterado));
    EXPECT_EQ(alterado.id, a.id);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_PAGAR_FIXA")), 2);
    EXPECT_TRUE(ExcluiContaFixa(b.id));
    // Reading a key that no longer exists returns a template with id 0, the same mark a new one
    // has.
    EXPECT_EQ(LeContaFixa(conexao(), b.id).id, 0);
}

// Each case spoils one field of a template that is otherwise accepted, so the message can come
// only from that field.
TEST_F(ContasPagarFixasTest, ChecagensDaGravacao)
{
    struct Caso
    {
        std::function<void(TContaPagarFixa &)> muda;
        QString mensagem;
    };
    // Periodicity is refused at 0 and also at 31, while the model's 30 passes: being above zero is
    // not enough. A document of two spaces counts as missing, and so does a zero value.
    const std::vector<Caso> casos = {
        {[](TContaPagarFixa &c) { c.periodicidade = 0; },
         QStringLiteral("Campo Repetir deve ser selecionado.")},
        {[](TContaPagarFixa &c) { c.periodicidade = 31; },
         QStringLiteral("Campo Repetir deve ser selecionado.")},
        {[](TContaPagarFixa &c) { c.idContaPlano = 0; },
         QStringLiteral("Campo Plano de Contas deve ser selecionado.")},
        {[](TContaPagarFixa &c) { c.historico.clear(); },
         QStringLiteral("Campo obrigatório não informado (HISTORICO)")},
        {[](TContaPagarFixa &c) { c.documento = QStringLiteral("  "); },
         QStringLiteral("Campo obrigatório não informado (DOCUMENTO)")},
        {[](TContaPagarFixa &c) { c.idFornecedor = 0; },
         QStringLiteral("Campo obrigatório não informado (ID_FORNEC)")},
        {[](TContaPagarFixa &c) { c.valor = platform::Currency(); },
         QStringLiteral("Campo obrigatório não informado (VLR_CTAPAG)")},
    };
    for (const auto &caso : casos) {
        // Built anew for each case, so one case's spoiled field does not carry over and hide the
        // next message.
        TContaPagarFixa c = modelo();
        caso.muda(c);
        EXPECT_EQ(RecusaContaFixa(c), caso.mensagem);
    }
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_PAGAR_FIXA")), 0);
}

} // namespace
} // namespace tavil::test
