// The payments typed in the closing hub are the open sale's payment rows: the grid shows them (form and
// amount, in the order typed), a row taken away through the grid leaves the rows and the grid alike, and
// the sale recorded from them reads back with those payments.
#include "closing_screen_sefaz_fixture.h"
#include "platform/core/format.h"
#include "pos/sale_data/le_venda.h"

#include <QTableView>

using namespace fechamento_sefaz_teste;

namespace {

// The grid's rows as shown: "form|amount|colour".
QStringList linhasDaGrade(const QTableView &grade)
{
    // Reading through the model gives the texts as formatted for display, so a row of ten in cash
    // comes out as "Dinheiro|10,00|#000000".
    QStringList linhas;
    const QAbstractItemModel *m = grade.model();
    for (int i = 0; i < m->rowCount(); ++i)
        linhas << m->index(i, 0).data().toString() + QLatin1Char('|') + m->index(i, 1).data().toString() +
                      QLatin1Char('|') + m->index(i, 0).data(Qt::ForegroundRole).value<QColor>().name();
    return linhas;
}

// Builds an expected row for comparison with the hub's. The one code fills both meio and
// codigoFiscal, and the fields not named here keep their defaults, so the comparison also covers
// them as far as the type's equality does.
tavil::pos::TPagamentoAberto linhaAberta(int sequencia, int forma, const char *descricao, const char *codigo,
                                         int valor, int controle)
{
    tavil::pos::TPagamentoAberto p;
    p.sequencia = Currency(sequencia);
    p.idForma = forma;
    p.descricao = QString::fromUtf8(descricao);
    p.meio = p.codigoFiscal = QString::fromLatin1(codigo);
    p.valor = Currency(valor);
    p.idControle = controle;
    return p;
}

TEST_F(FechamentoNaSefaz, PaymentsTypedInTheHubAreTheOpenSalesRowsAndAreRecorded)
{
    // The hub steps below pick "Cheque" by its exact text, so the form has to be stored before the
    // hub opens.
    executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA) "
                           "values (2, '02', 'Cheque', 3)"));
    ASSERT_NO_FATAL_FAILURE(vendaDe25());
    // The fixture types 10,00 in cash; the rest goes by cheque, is taken away and typed again.
    pago = 10;
    // Snapshots taken inside the hub and compared after it has closed. The vectors are copies, so
    // removing the cheque later does not change what was captured first.
    QStringList grade, gradeSemCheque, gradeFinal;
    std::vector<tavil::pos::TPagamentoAberto> aberta, abertaSemCheque;
    int linhaAtual = -1;
    antesDeConfirmar = [&](TFormFechamentoPagamento &h) {
        const auto paga = [&h](const QString &forma, double v) {
            // When the form is not listed, value(0) gives null rather than reading past an empty
            // list.
            h.ListBoxFormas->setCurrentItem(h.ListBoxFormas->findItems(forma, Qt::MatchExactly).value(0));
            h.KvDBRestante->setFocus();
            h.KvDBRestante->setNumericValue(v);
            QTest::keyClick(h.KvDBRestante, Qt::Key_Return);
        };
        paga(QStringLiteral("Cheque"), 15);
        grade = linhasDaGrade(*h.dbgPagamentos);
        aberta = h.gravacao().Aberta.pagamentos;
        linhaAtual = h.dbgPagamentos->currentIndex().row();
        h.dbgPagamentos->setFocus();
        // Rows count from zero: cash is row 0 and the cheque row 1.
        h.dbgPagamentos->selectRow(1);
        QTest::keyClick(h.dbgPagamentos, Qt::Key_Delete);
        gradeSemCheque = linhasDaGrade(*h.dbgPagamentos);
        abertaSemCheque = h.gravacao().Aberta.pagamentos;
        // The cheque is typed again so that 10,00 + 15,00 covers the 25,00 once more and the sale
        // can be recorded.
        paga(QStringLiteral("Cheque"), 15);
        gradeFinal = linhasDaGrade(*h.dbgPagamentos);
    };

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    // A hub still visible means the closing was stopped; the messages shown are printed to tell
    // why.
    ASSERT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString preto = QColor(Qt::black).name();
    EXPECT_EQ(grade, (QStringList{QStringLiteral("Dinheiro|10,00|") + preto,
                                  QStringLiteral("Cheque|15,00|") + preto}));
    EXPECT_EQ(linhaAtual, 1); // on the row typed last
    // In these rows the sequence counts from 0 and the control number from 1, so cash is 0 and 1,
    // and the cheque 1 and 2.
    EXPECT_EQ(aberta, (std::vector<tavil::pos::TPagamentoAberto>{linhaAberta(0, 1, "Dinheiro", "01", 10, 1),
                                                                 linhaAberta(1, 2, "Cheque", "02", 15, 2)}));
    EXPECT_EQ(gradeSemCheque, QStringList{QStringLiteral("Dinheiro|10,00|") + preto});
    EXPECT_EQ(abertaSemCheque,
              (std::vector<tavil::pos::TPagamentoAberto>{linhaAberta(0, 1, "Dinheiro", "01", 10, 1)}));
    EXPECT_EQ(gradeFinal, grade);

    const std::optional<tavil::pos::TDadosVendaPdv> lida = ultimaVendaGravada();
    // Stops here when no sale was read back, since the lines below use its value.
    ASSERT_TRUE(lida.has_value());
    QStringList recebidos;
    for (const tavil::pos::TPagamentoVendaPdv &p : lida->pagamentos)
        recebidos << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(p.idForma)
                         .arg(p.descricao, p.codigoFiscal, p.meio)
                         .arg(platform::FormatFloat(QStringLiteral("0.00"), p.valor));
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("1|Dinheiro|01|01|10,00"),
                                      QStringLiteral("2|Cheque|02|02|15,00")}));
    // 10,00 + 15,00 meets the 25,00 exactly, so the change is zero.
    EXPECT_EQ(lida->cabecalho.troco, Currency());
}

} // namespace
