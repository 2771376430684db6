// A SAT station's closing through the sale screen with the program's own confirm, against the stand-in SAT
// library: rung up, F3, cash with change, the confirm key. Accepted on the station's own device or through
// the server that shares one: the CF-e reached the device, the sale is recorded with its payment and change,
// its stock went out, the extract is printed, the drawer opened by command on a raw port and the screen
// starts the next sale. Refused by the device: its message, the sale stays recorded and not issued (for a
// later send), no extract, no drawer, and the screen is free.
#include "closing_screen_sefaz_fixture.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../../../sat/pdv/servidor_sat_standin.h"
#include "platform/ini/ini_file.h"
#include "pos/sale_data/le_venda.h"
#include "standins/sat/sat_standin.h"

using namespace fechamento_sefaz_teste;

namespace {

class FechamentoNoSat : public FechamentoNaSefaz
{
protected:
    void SetUp() override
    {
        FechamentoNaSefaz::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(standin.valida()) << test::SatStandin::Caminho().toStdString();
        standin.reiniciar();
        test::DadosDispositivoSAT() = test::SatDispositivoDados();
        standin.instalaDispositivo();
        test::TestDatabase::instance().emptyTables({"TB_SAT"});
        executa(
            QStringLiteral("update or insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA) values "
                           "('1', '59', 1) matching (NF_SERIE, NF_MODELO)"));
        parametro(QStringLiteral("NFCE-CNPJ_SAT"), QStringLiteral("16716114000172"));
        parametro(QStringLiteral("EMITENTE_CRT"), QStringLiteral("3"));
        parametro(QStringLiteral("API_ENVIO_SAT"), QStringLiteral("N"));
        executa(QStringLiteral("update RDB$SUP set SIGNACSAT = '%1'").arg(QString(344, QLatin1Char('A'))));
        // The printed extract read back from its PDF.
        fiscal::TSaidaDANFE saida;
        saida.imprimir = [this](const platform::report::PreparedReport &paginas, const QString &, int) {
            const QString pdf =
                QDir(pasta.path()).filePath(QStringLiteral("extrato%1.pdf").arg(impressos.size()));
            EXPECT_TRUE(platform::report::exportPdf(paginas, pdf));
            impressos << testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
        };
        fiscal::DefineSaidaDANFE(saida);
    }
    void TearDown() override
    {
        fiscal::DefineSaidaDANFE({});
        if (cups)
            cupsSetServer(nullptr);
        cups.reset();
        standin.liberar();
        standin.reiniciar();
        TCFeDados::bSatLocal = false;
        TCFeDados::sSatLayout.clear();
        TCFeDados::sSatServidorIP.clear();
        TCFeDados::sSatServidorPorta.clear();
        FechamentoNaSefaz::TearDown();
    }

    // The screen started, the station issues CF-e on its own device (the stand-in library as the model
    // "Emulador") and prints on a queue of the print server stand-in.
    bool estacaoSat()
    {
        if (!criaELiga())
            return false;
        emitente();
        executa(
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, "
                           "'SAO PAULO', 'SP') matching (ID_CIDADE)"));
        executa(QStringLiteral(
            "update or insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, INSC_ESTAD, INSC_MUNIC, "
            "ID_CIDADE, SIMPLES) values (1, '11.222.333/0001-81', 'LOJA TESTE LTDA', "
            "'111.222.333.444', '98.765', 3550308, 'N') matching (ID_EMITENTE)"));
        TCFeDados::sTipoCFe = QStringLiteral("SAT");
        TCFeDados::bSatLocal = true;
        TCFeDados::sSatLayout = QStringLiteral("0,08");
        platform::IniFile ini(TCFeDados::sArquivoIni);
        bool gravou =
            ini.WriteString(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("Emulador")) &&
            ini.WriteString(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"),
                            QStringLiteral("87654321")) &&
            ini.WriteString(QStringLiteral("SAT_BIBLIOTECAS"), QStringLiteral("Emulador"),
                            test::SatStandin::Caminho());
        platform::IniFile impressao(tela->Configuracoes.sArquivoIni);
        for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                                   std::pair{"MINIIMPRESSORA58MM", "N"}})
            gravou = impressao.WriteString(QStringLiteral("NFCE"), QString::fromLatin1(k),
                                           QString::fromLatin1(v)) &&
                     gravou;
        if (!gravou) {
            ADD_FAILURE() << "the station files were not written";
            return false;
        }
        cups = std::make_unique<test::CupsTestServer>();
        if (!cups->start() || !cups->addRawQueue(QStringLiteral("CUPOM"))) {
            ADD_FAILURE() << cups->error().toStdString();
            return false;
        }
        cupsSetServer(cups->address().toUtf8().constData());
        return true;
    }
    // A sale of 25,00 (three products, one of them three times) paid 50,00 in cash, confirmed in the hub.
    void vende()
    {
        ASSERT_NO_FATAL_FAILURE(registraVendaDe25());
        antes = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
        pago = 50;
        QTest::keyClick(tela->EditComando, Qt::Key_F3);
    }
    QString venda() const
    {
        return QString::number(valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA")).toInt());
    }
    QString estoque124() const
    {
        return QString::number(
            valor(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = 124"))
                .toDouble());
    }
    // The screen closed the sale and is free for the next one.
    void telaLivre()
    {
        EXPECT_FALSE(hubVisivel);
        EXPECT_FALSE(tela->bCupomAberto);
        EXPECT_EQ(shared::uFuncoesKv::FormAguarde.data(), nullptr);
        EXPECT_FALSE(registro->venda()->aberta());
        EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("Caixa Livre"));
    }
    bool gavetaAberta() { return gaveta.received().contains(QByteArray("\x1B\x70\x00", 3)); }
    // What the drawer's port took first, once this test connected to it too (it takes one connection, in
    // the order they came: a drawer opened by the closing came before).
    QByteArray primeiroNaGaveta()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(quint16(gaveta.port()));
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0) {
            EXPECT_EQ(::write(fd, "fim", 3), 3);
        }
        if (fd >= 0)
            ::close(fd);
        return gaveta.received();
    }

    test::SatStandin standin;
    std::unique_ptr<test::CupsTestServer> cups;
    QStringList impressos;
    int antes = 0;
};

TEST_F(FechamentoNoSat, CashSaleIsIssuedByTheDeviceRecordedAndTheDrawerOpens)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    ASSERT_TRUE(estacaoSat());
    standin.statusOk();

    vende();

    const QString id = venda();
    ASSERT_GT(id.toInt(), antes) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The CF-e the device got: the cash handed over, the register, the station's activation code.
    ASSERT_EQ(standin.chamadas("EnviarDadosVenda"), 1);
    EXPECT_EQ(standin.argumento("EnviarDadosVenda", 0), QStringLiteral("87654321"));
    const QString pedido = standin.argumento("EnviarDadosVenda", 1);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<cMP>01</cMP>"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<vMP>50.00</vMP>"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<numeroCaixa>001</numeroCaixa>"))) << pedido.toStdString();
    // Accepted: the device's key and number on the sale's row, its stock out.
    EXPECT_EQ(
        valor(QStringLiteral("select STATUS || '|' || char_length(CHAVE) || '|' || NUM_SERIE_SAT from TB_SAT "
                             "where ID_NFVENDA = ") +
              id),
        QStringLiteral("06000|44|900012345"));
    EXPECT_EQ(estoque124(), QStringLiteral("997"));
    // The sale with its change and its payment.
    EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + id),
              QStringLiteral("25"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = ") + id),
              QStringLiteral("3"));
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) || '|' || max(ID_FMANFCE) from TB_NFVENDA_FMAPAGTO_NFCE where "
                             "ID_NFVENDA = ") +
              id),
        QStringLiteral("1|1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFE where ID_NFVENDA = ") + id),
              QStringLiteral("0"));
    // The extract printed (always, for a CF-e), then the drawer by command.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("CUPOM FISCAL ELETRÔNICO - SAT")))
        << impressos.first().toStdString();
    EXPECT_TRUE(gavetaAberta())
        << platform::posprinter::TFscPosPrinter::TraduzirControles(gaveta.received()).toStdString();

    telaLivre();
    salvaTela(tela.get(), QStringLiteral("pos_venda_fechada_sat"));
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("124"));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
}

// The CF-e sale rung up on the screen and accepted by the device reads back as one value: model 59 with the
// device's key and status, the lines typed, the cash net of its change.
TEST_F(FechamentoNoSat, TheAcceptedSaleReadsBackAsTheValueTyped)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    ASSERT_TRUE(estacaoSat());
    standin.statusOk();

    vende();

    const std::optional<TDadosVendaPdv> v = LeVenda(conexao(), venda().toInt());
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->cabecalho.modelo, QStringLiteral("59"));
    EXPECT_EQ(v->cabecalho.idPdv, 1);
    EXPECT_EQ(v->cabecalho.troco, platform::Currency(25));
    EXPECT_EQ(v->documento.tipo, QStringLiteral("SAT"));
    EXPECT_EQ(v->documento.status, QStringLiteral("06000"));
    EXPECT_EQ(v->documento.chave.size(), 44);
    ASSERT_EQ(v->itens.size(), 3u);
    const int produtos[] = {123, 124, 125};
    const int quantidades[] = {1, 3, 1};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(v->itens[n].numero, n + 1);
        EXPECT_EQ(v->itens[n].idIdentificador, produtos[n]);
        EXPECT_EQ(v->itens[n].quantidade, platform::Currency(quantidades[n]));
    }
    EXPECT_EQ(v->TotalVenda(), platform::Currency(25));
    ASSERT_EQ(v->pagamentos.size(), 1u);
    EXPECT_EQ(v->pagamentos.front().codigoFiscal, QStringLiteral("01"));
    EXPECT_EQ(v->pagamentos.front().valor, platform::Currency(25));
    EXPECT_TRUE(v->parcelas.empty());
}

// A sale of 25,00 from a pre-sale with 10,00 paid in advance: the hub asks 15,00, the customer gives 20,00 in
// cash. The device gets both payments and accepts the document's 25,00 (the total left to pay would not
// match what was recorded); the change is 5,00.
TEST_F(FechamentoNoSat, ASaleWithAnAdvanceIsIssuedForTheDocumentsWholeTotal)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    ASSERT_TRUE(estacaoSat());
    standin.statusOk();
    executa(QStringLiteral("delete from TB_PREVENDA_ADIANTAMENTO"));
    executa(QStringLiteral("delete from TB_PREVENDA where ID_PREVENDA = 8807"));
    executa(QStringLiteral("insert into TB_PREVENDA (ID_PREVENDA, TIPO, TX_SERVICO) values (8807, 'M', 0)"));
    executa(QStringLiteral("insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, ID_FMANFCE, "
                           "MEIO_PAGTO, DESCRICAO) values (31, 8807, 10, 1, '01', 'Dinheiro')"));
    QString aPagar;
    antesDeConfirmar = [&](TFormFechamentoPagamento &hub) {
        aPagar = hub.KvDBTotalCupom->text().trimmed();
    };
    ASSERT_NO_FATAL_FAILURE(registraVendaDe25());
    registro->venda()->gravacao().Aberta.importados.preVendas.push_back({8807, QString(), 0});
    antes = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    pago = 20;
    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    EXPECT_EQ(aPagar, QStringLiteral("15,00"));
    const QString id = venda();
    ASSERT_GT(id.toInt(), antes) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_EQ(standin.chamadas("EnviarDadosVenda"), 1);
    const QString pedido = standin.argumento("EnviarDadosVenda", 1);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<vMP>20.00</vMP>"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<vMP>10.00</vMP>"))) << pedido.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = ") + id), QStringLiteral("06000"));
    EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + id),
              QStringLiteral("5"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + id),
              QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PREVENDA where ID_PREVENDA = 8807 and DT_FECHAMENTO "
                                   "is not null")),
              QStringLiteral("1"));
    telaLivre();
}

// A station without its own device issues through the server that shares one: the server gets the sale
// and the register, the device accepts, the server's answer is shown as information, the extract is printed
// and the drawer opened.
TEST_F(FechamentoNoSat, ThroughTheSharedServerTheSaleIsIssuedAndItsAnswerShown)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    pos::sat::testes::ServidorSatStandin servidor;
    ASSERT_TRUE(servidor.ativo());
    ASSERT_TRUE(estacaoSat());
    TCFeDados::bSatLocal = false;
    TCFeDados::sSatServidorIP = QStringLiteral("127.0.0.1");
    TCFeDados::sSatServidorPorta = QString::number(servidor.porta());
    platform::IniFile empresa(TCFeDados::sArquivoIniEmpresa);
    ASSERT_TRUE(empresa.WriteString(QStringLiteral("SAT"), QStringLiteral("LOCAL"), QStringLiteral("N")));
    ASSERT_TRUE(
        empresa.WriteString(QStringLiteral("SAT"), QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(empresa.WriteString(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"),
                                    QString::number(servidor.porta())));
    standin.statusOk();

    vende();

    const QString id = venda();
    ASSERT_GT(id.toInt(), antes) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CFe SAT emitido com sucesso.")});
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_EQ(hook->entries().back().kind, platform::MessageKind::Information);
    ASSERT_FALSE(servidor.http().requests().empty());
    EXPECT_EQ(servidor.http().requests().back().path,
              QStringLiteral("/datasnap/rest/TMetodosServidor/Sat_EnviaCFe/%1/1").arg(id).toUtf8());
    EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), 1);
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = ") + id),
              QStringLiteral("06000"));
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_TRUE(gavetaAberta());
    telaLivre();
}

// The device refuses the CF-e: the cashier sees its code and text; the sale was committed before the issue,
// so it stays recorded with its payment and the device's answer, not issued and its stock in place, for a
// later send from the issued sales; nothing is printed, the drawer stays shut and the screen is free.
TEST_F(FechamentoNoSat, RefusedByTheDeviceTheSaleStaysRecordedNotIssued)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    ASSERT_TRUE(estacaoSat());
    standin.statusOk();
    standin.responder("EnviarDadosVenda",
                      QStringLiteral("{sessao}|06010|1234|Erro de validação do conteúdo.|||"));

    vende();

    const QString id = venda();
    ASSERT_GT(id.toInt(), antes) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("06010 (1234) - Erro de validação do conteúdo.")});
    EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), 1);
    EXPECT_EQ(
        valor(QStringLiteral("select STATUS || '|' || STATUS_DES from TB_SAT where ID_NFVENDA = ") + id),
        QStringLiteral("06010|1234-Erro de validação do conteúdo."));
    EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + id),
              QStringLiteral("25"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + id),
              QStringLiteral("1"));
    EXPECT_EQ(estoque124(), QStringLiteral("1000"));
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(primeiroNaGaveta(), QByteArray("fim"));
    telaLivre();
}

} // namespace
