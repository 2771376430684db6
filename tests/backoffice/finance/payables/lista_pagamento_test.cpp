// The list of the payment of payables: the amount rules, the look-up of a typed document, the marked rows
// and the conversion of a fixed bill, on the test database.

#include "pagamento_fixture.h"

#include "backoffice/finance/payables/lista_pagamento.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using backoffice::pagar::TBuscaPagamento;
using backoffice::pagar::TCandidatoPagamento;
using backoffice::pagar::TContaAPagar;
using backoffice::pagar::TListaPagamento;
using platform::Currency;

// The last separator typed is the decimal one and an earlier one of the other kind is grouping, so
// "1.234,5" and "1,234.56" are both read correctly. A lone comma is decimal even before three
// digits: "12,345" is 12,345 rounded to 12,35, not twelve thousand. The sign is dropped ("-10"
// gives 10,00), an empty text is accepted as zero and letters are refused.
TEST(ValorDigitado, AceitaPontoOuVirgulaComoDecimalEFicaComDuasCasas)
{
    struct Caso
    {
        const char *texto;
        bool aceito;
        const char *valor;
    };
    for (const Caso &c :
         {Caso{"12.5", true, "12,50"}, Caso{"12,5", true, "12,50"}, Caso{"1.234,5", true, "1.234,50"},
          Caso{"1,234.56", true, "1.234,56"}, Caso{"-10", true, "10,00"}, Caso{"12,345", true, "12,35"},
          Caso{"", true, "0,00"}, Caso{"abc", false, ""}}) {
        Currency v;
        EXPECT_EQ(backoffice::pagar::ValorDigitado(QString::fromLatin1(c.texto), v), c.aceito) << c.texto;
        // After a refusal the content of v is left open, so the amount is compared for accepted
        // texts alone.
        if (c.aceito)
            EXPECT_EQ(TextoReais(v), QString::fromUtf8(c.valor)) << c.texto;
    }
}

// A list with one row built in memory, without a database key, so the amount rules run without a
// connection. conta() then gives the tests that row to edit.
TListaPagamento umaConta(const char *valor)
{
    TListaPagamento l;
    TContaAPagar c;
    c.documento = QStringLiteral("D1-01");
    c.fornecedor = QStringLiteral("Fornecedor 1");
    c.valor = test::reais(valor);
    l.Inclui(c);
    return l;
}

// The three amounts follow each other around a value of 100,00. Entering the paid field proposes
// the full value, paying 90,00 books the missing 10,00 as discount, and paying 105,00 books the
// extra 5,00 as addition. In the other direction, a typed discount or addition moves the paid
// amount.
TEST(ListaPagamento, PagarMenosEDescontoEPagarMaisEAcrescimo)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TListaPagamento &)> passo;
        const char *pago, *desconto, *acrescimo;
    };
    const std::vector<Caso> casos = {
        {"entrar no valor", [](TListaPagamento &l) { l.EntraValorPago(); }, "100,00", "0,00", "0,00"},
        {"10,00 abaixo", [](TListaPagamento &l) { l.AlteraValorPago(test::reais("90,00")); }, "90,00",
         "10,00", "0,00"},
        {"5,00 acima", [](TListaPagamento &l) { l.AlteraValorPago(test::reais("105,00")); }, "105,00", "0,00",
         "5,00"},
        {"desconto digitado",
         [](TListaPagamento &l) {
             // SaiDesconto takes no argument, so the typed discount has to be in the row before
             // the call. It then brings the paid amount to 100,00 - 15,00 = 85,00.
             l.conta().desconto = test::reais("15,00");
             l.SaiDesconto();
         },
         "85,00", "15,00", "0,00"},
        {"acréscimo digitado",
         [](TListaPagamento &l) {
             // The same order as for the discount, with the opposite sign: 100,00 + 7,00 = 107,00.
             l.conta().acrescimo = test::reais("7,00");
             l.SaiAcrescimo();
         },
         "107,00", "0,00", "7,00"},
    };
    for (const Caso &c : casos) {
        // A new list for each case, since a discount or addition left by one step would change the
        // sums of the next.
        TListaPagamento l = umaConta("100,00");
        c.passo(l);
        EXPECT_EQ(TextoReais(l.conta().pago), QString::fromLatin1(c.pago)) << c.nome;
        EXPECT_EQ(TextoReais(l.conta().desconto), QString::fromLatin1(c.desconto)) << c.nome;
        EXPECT_EQ(TextoReais(l.conta().acrescimo), QString::fromLatin1(c.acrescimo)) << c.nome;
    }
}

// ConfereValores answers a text, empty when the sums agree, and tells through parcial whether the
// text is a question about a partial payment or a plain error. With a value of 100,00, paying
// 60,00 is partial, while paying 110,00 without an addition is a wrong sum.
TEST(ListaPagamento, ConfereValoresAvisaASomaMaiorEPerguntaOParcial)
{
    TListaPagamento l = umaConta("100,00");
    l.conta().pago = test::reais("60,00");
    bool parcial = false;
    EXPECT_TRUE(l.ConfereValores(parcial).startsWith(QStringLiteral("O Valor pago está menor do que")));
    EXPECT_TRUE(parcial);
    l.conta().pago = test::reais("110,00");
    EXPECT_TRUE(l.ConfereValores(parcial).startsWith(QStringLiteral("A soma dos valores não está correta.")));
    // The previous call left parcial true, so this also shows that the call sets it back.
    EXPECT_FALSE(parcial);
    // 110,00 paid less 10,00 of addition is the value of 100,00 again, and nothing is left to
    // report.
    l.conta().acrescimo = test::reais("10,00");
    EXPECT_EQ(l.ConfereValores(parcial), QString());
}

// With a single row the default history names its document and supplier, and the wording turns
// from "Contas" to "Compra" once the row carries the history set below.
TEST(ListaPagamento, HistoricoPadraoDeUmaOuDeVariasContas)
{
    TListaPagamento l = umaConta("100,00");
    EXPECT_EQ(l.HistoricoPadrao(), QStringLiteral("Pagto. Contas D1-01 - Fornecedor 1"));
    l.conta().historico = QStringLiteral("Ref. NF 123");
    EXPECT_EQ(l.HistoricoPadrao(), QStringLiteral("Pagto. Compra D1-01 - Fornecedor 1"));
    // The same row entered twice already counts as several accounts, whose text names neither
    // document nor supplier.
    l.Inclui(l.contas.front());
    EXPECT_EQ(l.HistoricoPadrao(), QStringLiteral("Pagamento de Contas"));
}

class ListaPagamentoTest : public PagamentoTest
{
protected:
    void SetUp() override
    {
        PagamentoTest::SetUp();
        // The tests reuse key 50 and the document ALUGUEL, so a row left by an earlier test would
        // be found by the next one.
        TestDatabase::instance().emptyTables({"TB_CONTA_PAGAR_FIXA"});
    }

    // Inserts an active fixed bill of 1.500,00. Supplier 1 and chart account 8 come from the base
    // SetUp, which has to run first.
    static void fixa(int id, const char *documento, const char *vencimento, int periodicidade)
    {
        exec(QStringLiteral(
                 "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
                 "ID_PORTADOR, VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA, DT_EMISSAO) values "
                 "(%1, 'Aluguel', '%2', 1, 3, 1500, '%3', %4, 'A', 8, '2024-01-01')")
                 .arg(id)
                 .arg(QString::fromLatin1(documento), QString::fromLatin1(vencimento))
                 .arg(periodicidade));
    }
};

// One look-up for each kind of answer. Documents are named by conta() from the key, so payable 3
// is "D3-01" and payable 4 is "D4-01".
TEST_F(ListaPagamentoTest, BuscaDoDocumentoDigitado)
{
    conta(1, "100,00", "0");
    conta(2, "100,00", "0");
    // Two payables sharing one document force the look-up to ask which one is meant.
    exec(QStringLiteral("update TB_CONTA_PAGAR set DOCUMENTO = 'DUP-01' where ID_CTAPAG in (1, 2)"));
    conta(3, "100,00", "0");
    exec(QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'A' where ID_CTAPAG = 3"));
    // Paid through the real payment, so JaPaga is tested on what a payment leaves in the database
    // and not on a state made by hand.
    paga(conta(4, "100,00", "100,00"));
    fixa(50, "ALUGUEL", "2024-03-10", 30);

    std::vector<TCandidatoPagamento> oferecidos;
    int escolha = 1;
    // Captures by reference: escolha can be changed between two look-ups, and the candidates are
    // copied out so that they can be checked after the call returns.
    const auto escolhe = [&](const std::vector<TCandidatoPagamento> &c) {
        oferecidos = c;
        return escolha;
    };
    const auto busca = [&](const char *documento) {
        return backoffice::pagar::BuscaDocumentoPagamento(conexao(), QString::fromLatin1(documento), hoje(),
                                                          escolhe);
    };
    auto r = busca("DUP-01");
    EXPECT_EQ(r.tipo, TBuscaPagamento::Encontrada);
    EXPECT_EQ(r.conta.idContaPagar, 1);
    EXPECT_EQ(oferecidos.size(), 2u);
    // A negative choice means that the user gave up, which is answered differently from a document
    // that does not exist.
    escolha = -1;
    EXPECT_EQ(busca("DUP-01").tipo, TBuscaPagamento::Desistiu);
    EXPECT_EQ(busca("D3-01").tipo, TBuscaPagamento::Agendada);
    EXPECT_EQ(busca("D4-01").tipo, TBuscaPagamento::JaPaga);
    EXPECT_EQ(busca("NENHUM").tipo, TBuscaPagamento::NaoCadastrada);
    // A fixed bill comes back with its key and the due date of its current occurrence, the two
    // values that ConverteContaFixa takes.
    r = busca("ALUGUEL");
    EXPECT_EQ(r.tipo, TBuscaPagamento::Fixa);
    EXPECT_EQ(r.idFixa, 50);
    EXPECT_EQ(r.conta.vencimento, QDate(2024, 3, 10));
}

// The due date passed in has to be the one stored in the fixed bill. A later date is refused
// because an earlier occurrence is still open, and an earlier one because that occurrence was
// already converted. Both answer 0 with a message.
TEST_F(ListaPagamentoTest, AContaFixaSoSeConverteDoVencimentoAtualEAvancaPeloPeriodo)
{
    fixa(50, "ALUGUEL", "2024-03-10", 30);
    EXPECT_EQ(backoffice::pagar::ConverteContaFixa(conexao(), 50, QDate(2024, 4, 10)), 0);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Existe uma conta fixa com data de vencimento anterior.\rNão "
                                         "é possível converter a conta selecionada.")});
    const int id = backoffice::pagar::ConverteContaFixa(conexao(), 50, QDate(2024, 3, 10));
    // The queries below search by this key, so there is no point in going on without it.
    ASSERT_GT(id, 0);
    EXPECT_EQ(linhas(QStringLiteral("select DOCUMENTO, TIP_CTAPAG, VLR_CTAPAG, DT_VENCTO, ID_FORNEC from "
                                    "TB_CONTA_PAGAR where ID_CTAPAG = %1")
                         .arg(id)),
              QStringList{QStringLiteral("ALUGUEL | D | 1.500,00 | 10/03/2024 | 1")});
    // The period of 30 moves the date by a calendar month: 30 days from 10/03 would be 09/04.
    EXPECT_EQ(
        valor(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA where ID_CONTA_PAGAR_FIXA = 50")),
        QStringLiteral("10/04/2024"));
    // The conversion also posts the bill in the ledger, as a debit of the purchases account 8 and
    // a credit of the payables account 2, both linked to the new payable.
    EXPECT_EQ(linhas(QStringLiteral(
                         "select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO, M.HISTORICO from TB_CTAPAG_MOVTO L "
                         "join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAPAG = %1 order by "
                         "M.ID_MOVTO")
                         .arg(id)),
              (QStringList{QStringLiteral("8 | D | 1.500,00 | Aluguel doc.ALUGUEL"),
                           QStringLiteral("2 | C | 1.500,00 | doc.ALUGUEL-Fornecedor 1")}));
    // Another station converting the same occurrence afterwards finds the due date moved.
    hook->clear();
    EXPECT_EQ(backoffice::pagar::ConverteContaFixa(conexao(), 50, QDate(2024, 3, 10)), 0);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Esta conta fixa já foi convertida por outro usuário.")});
    // Still the payable of the first conversion alone: the refused calls created none.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 1);
}

// Periods of 7 and 15 count days, while 30, 180 and 365 count calendar months: 365 days from
// 31/01/2024 would end on 30/01/2025, since 2024 is a leap year. For 90 both ways of counting meet
// on 30/04.
TEST(ProximoVencimentoFixa, AvancaPeloPeriodo)
{
    // The 31st shows the clamping to the end of a shorter month, here 29/02 and 30/04.
    const QDate d(2024, 1, 31);
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 7), QDate(2024, 2, 7));
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 15), QDate(2024, 2, 15));
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 30), QDate(2024, 2, 29));
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 90), QDate(2024, 4, 30));
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 180), QDate(2024, 7, 31));
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 365), QDate(2025, 1, 31));
    // Without a period the date stays as it is.
    EXPECT_EQ(backoffice::pagar::ProximoVencimentoFixa(d, 0), d);
}

TEST_F(ListaPagamentoTest, AsContasMarcadasEntramEAsJaPagasSaemComAviso)
{
    conta(1, "100,00", "0");
    conta(2, "80,00", "0");
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (1, 1, 11)"));
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (2, 1, 11)"));
    // Record 2 is marked by employee 2 as well. A search that ignored the employee would see this
    // mark too.
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (2, 2, 11)"));
    TListaPagamento l;
    l.contas = backoffice::pagar::ContasMarcadas(conexao(), 1, 11, hoje());
    // Guards the access to the second row below.
    ASSERT_EQ(l.contas.size(), 2u);
    EXPECT_EQ(TextoReais(l.contas[1].pago), QStringLiteral("80,00"));
    // Pays the account behind the list's back: paga works on a copy, so the list still holds the
    // row as open.
    paga(l.contas[1]);
    EXPECT_TRUE(l.VerificaContasPagas(conexao(), true));
    EXPECT_EQ(l.contas.size(), 1u);
    EXPECT_EQ(mensagens().back(),
              QStringLiteral("A Conta D2-01\nnão foi encontrada ou já foi paga, e será desconsiderada."));
    // The paid row is already out, so a second check removes nothing and answers false.
    EXPECT_FALSE(l.VerificaContasPagas(conexao(), true));
}

} // namespace
} // namespace tavil::test
