// Pre-dated cheques taken in the closing hub from the keyboard are the open sale's value (the cheques as
// read and the one term instalment they settle) when the recording starts, and the recorded sale read back
// holds that instalment, settled, with the cheques on its receivable.
#include "closing_hub_fixture.h"

#include "pos/sale_data/le_venda.h"

using namespace hub_teste;

namespace {

using tavil::pos::TChequeAberto;
using tavil::pos::TParcelaAberta;
using tavil::pos::TParcelasVendaAberta;
using tavil::pos::TVendaAberta;

// The open sale as it stands when the recording transaction is about to start.
struct AbertaNaGravacao : IObservadorFechamento
{
    std::function<const TVendaAberta &()> aberta;
    std::optional<TVendaAberta> vista;
    void Etapa(TEtapaFechamento etapa, int) override
    {
        if (etapa == TEtapaFechamento::Gravacao)
            vista = aberta();
    }
};

// Cheque `numero` (read from `banda`) of bank 341 (agency 0987, compensation 018, account 123456) of customer
// 7211, as the dialog reads it and the hub confirms it.
TChequeAberto chequeLido(int sequencia, const QString &banda, int numero, Currency valor,
                         const QDate &emissao)
{
    TChequeAberto c;
    c.sequencia = sequencia;
    c.documento = QStringLiteral("0000000000");
    c.confirmado = true;
    c.cheque.idCliente = 7211;
    c.cheque.cmc7 = banda;
    c.cheque.agencia = QStringLiteral("0987");
    c.cheque.compensacao = QStringLiteral("018");
    c.cheque.conta = QStringLiteral("123456");
    c.cheque.numero = numero;
    c.cheque.idBanco = 7111;
    c.cheque.valor = valor;
    c.cheque.emissao = emissao;
    c.cheque.bomPara = QDate::currentDate().addDays(30);
    return c;
}

// The rows of a select, their columns joined by "|".
QStringList linhasDe(const QString &sql)
{
    tavil::platform::db::Query q(conexao(), sql);
    QStringList r;
    for (q.open(); !q.eof(); q.next()) {
        QStringList colunas;
        for (int i = 0; i < q.fieldCount(); ++i)
            colunas << q.field(i).asString().trimmed();
        r << colunas.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

TEST_F(FechamentoNaTela, ChequesTakenInTheHubAreTheOpenSalesValueAndTheirInstalmentIsRecorded)
{
    bancoEClienteDosCheques();
    QStringList enviadas;
    AbertaNaGravacao observador;
    observador.aberta = [this]() -> const TVendaAberta & { return gravacao().Aberta; };
    confirmaPeloHub(enviadas, [&](TSequenciaFechamento &s) { s.DefineObservador(&observador); });
    // The issuer the program reads at start-up, for the sale's access key.
    const std::shared_ptr<void> devolve = guardaEmitente();
    vendaDe19();
    emitenteDeSaoPaulo();
    QStringList clientes;
    int cheques = 0;
    dialogoDeDoisCheques(cheques, clientes);
    acao = [&](TFormFechamentoPagamento &h) {
        for (int i = 0; i < 2; ++i) {
            escolhe(h, QStringLiteral("Cheque"));
            tecla(h.KvDBRestante, Qt::Key_F9);
        }
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_EQ(cheques, 2);
    ASSERT_EQ(enviadas.size(), 1);

    // The server's date: the cheques' issue date and the day the term instalment falls due.
    tavil::platform::db::Query servidor(conexao(), QStringLiteral("select current_date from RDB$DATABASE"));
    servidor.open();
    const QDate hoje = servidor.field(0).asDate();
    ASSERT_TRUE(observador.vista.has_value());
    const TVendaAberta &aberta = *observador.vista;
    EXPECT_EQ(aberta.cheques,
              (std::vector<TChequeAberto>{chequeLido(1, bandaCheque("000101"), 101, C(12), hoje),
                                          chequeLido(2, bandaCheque("000102"), 102, C(7), hoje)}));
    TParcelasVendaAberta parcelas;
    TParcelaAberta prazo;
    prazo.numero = QStringLiteral("1");
    prazo.vencimento = hoje;
    prazo.valor = C(19);
    parcelas.prazo.push_back(prazo);
    EXPECT_EQ(aberta.parcelas, parcelas);

    // Recorded: one term payment of the cheques' plan, its one instalment settled, the cheques on it.
    const std::optional<tavil::pos::TDadosVendaPdv> lida =
        tavil::pos::LeVenda(conexao(), enviadas.first().toInt());
    ASSERT_TRUE(lida.has_value());
    ASSERT_EQ(lida->pagamentos.size(), 1u);
    EXPECT_EQ(lida->pagamentos.front().idForma, 5);
    EXPECT_EQ(lida->pagamentos.front().idParcelamento, 24);
    EXPECT_EQ(lida->pagamentos.front().valor, C(19));
    ASSERT_EQ(lida->parcelas.size(), 1u);
    const tavil::pos::TParcelaVendaPdv &recebida = lida->parcelas.front();
    EXPECT_EQ(recebida.numeroPagamento, QString::number(lida->pagamentos.front().id));
    EXPECT_EQ(recebida.idCliente, 7211);
    EXPECT_EQ(recebida.vencimento, prazo.vencimento);
    EXPECT_EQ(recebida.valor, prazo.valor);
    EXPECT_TRUE(recebida.recebida);
    const QString bomPara = QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(linhasDe(QStringLiteral("select NUM_CHEQUE, VLR_CHEQUE, ID_CTAREC, ID_CLIENTE, ID_BANCO, "
                                      "BOM_PARA from TB_CTAREC_CHEQUE order by ID_CHEQUE")),
              (QStringList{QStringLiteral("101|12|%1|7211|7111|%2").arg(recebida.id).arg(bomPara),
                           QStringLiteral("102|7|%1|7211|7111|%2").arg(recebida.id).arg(bomPara)}));
}
