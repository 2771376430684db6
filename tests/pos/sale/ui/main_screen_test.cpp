// The sale screen's start-up in this process on the test database: the command-line login reaching the
// footer caption, the checks that end the program, what the first showing reads, the settings reload,
// the Itaú notice, the Santa Catarina certificate test and ESC; the splash of the point of sale.
#include <gtest/gtest.h>

#include <QPushButton>

#include "pos/sale_data/grava_cabecalho_venda.h"
#include "shared/routines/settings/ini_access.h"
#include "support/widget_overlaps.h"
#include "tela_venda_fixture.h"

namespace {

using namespace tela_venda_teste;

TEST_F(TelaVenda, InicioAteORodapeDoCaixa)
{
    parametro(QStringLiteral("NFE-VERSAO"), QStringLiteral("4.00"));
    parametro(QStringLiteral("NFV_BLOQ_DESCONTO_PROMOCAO"), QStringLiteral("1"));
    ASSERT_TRUE(cria());
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("TAVIL CFE"));
    EXPECT_EQ(tela->LabelRodapeNomeCaixa->text(), QStringLiteral("001 - Caixa Fechado"));
    EXPECT_EQ(tela->IdFuncionario, 30);
    EXPECT_EQ(tela->NomeFuncionario, QStringLiteral("OPERADORA"));
    EXPECT_EQ(tela->iIDUltimoVendedor, 30);
    EXPECT_EQ(shared::CodigoFuncionarioLogado, 30);
    EXPECT_EQ(tela->sSerie, QStringLiteral("2"));
    EXPECT_TRUE(tela->FBloqueiaDescontoPromocao);
    EXPECT_EQ(tela->Configuracoes.sAmbienteNFCe, QStringLiteral("0"));
    // The version guard wrote the running version; the layout rule copied NFE-VERSAO.
    db::Query cfe(conexao(), QStringLiteral("select CFE from RDB$SUP"));
    cfe.open();
    EXPECT_EQ(cfe.field(0).asString().trimmed(), shared::VersaoBuildAtual());
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE_VERSAO")), QStringLiteral("4.00"));

    // An opened register shows its opening's date and time.
    ASSERT_TRUE(TPdv::aberturaCaixa(1, platform::Currency::fromDouble(50), 30, &conexao()));
    tela->AtualizaRotuloCaixa();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^001 - Caixa Aberto em \\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d$"))
                    .match(tela->LabelRodapeNomeCaixa->text())
                    .hasMatch())
        << tela->LabelRodapeNomeCaixa->text().toStdString();
    tela->show();
    salvaTela(tela.get(), QStringLiteral("pos_tela_venda"));

    // ESC with no sale: the question, "No" stays, "Yes" ends.
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    QTest::keyClick(tela.get(), Qt::Key_Escape);
    EXPECT_TRUE(saidas.empty());
    QTest::keyClick(tela.get(), Qt::Key_Escape);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja sair do sistema?"));
    EXPECT_EQ(saidas, std::vector<int>{0});
}

TEST_F(TelaVenda, ChecagensQueEncerram)
{
    // A wrong password: "Senha incorreta." and the end.
    EXPECT_FALSE(cria(QStringLiteral("errada")));
    EXPECT_EQ(saidas, std::vector<int>{0});
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Senha incorreta.")});

    // A newer point of sale ran on this database: the version message and the end, before the login.
    saidas.clear();
    hook->clear();
    executa(QStringLiteral("update RDB$SUP set CFE = '9999.1.0.0'"));
    EXPECT_FALSE(cria());
    EXPECT_EQ(saidas, std::vector<int>{0});
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().first().startsWith(QStringLiteral("A versão em uso do programa está desatualizada.")));

    // Santa Catarina with an active fiscal printer.
    saidas.clear();
    hook->clear();
    executa(QStringLiteral("update RDB$SUP set CFE = null"));
    empresaTeste(QStringLiteral("SC"), QStringLiteral("12.345.678/0001-95"));
    executa(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (1, 'S')"));
    EXPECT_FALSE(cria());
    EXPECT_EQ(saidas, std::vector<int>{0});
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("TTD 707")));
}

// A card transaction a previous run left pending in "tef.kv" is settled before the cashier's login, through
// the client stand-in: the sale's committed card row confirms it (one CNF) and the start-up goes on; with no
// such row it is undone (NCN); with no client running the program ends (code 0) and the file stays.
TEST_F(TelaVenda, TransacaoTEFPendenteNaPartida)
{
    enum Caso { Gravada, NaoGravada, SemCliente };
    for (const Caso caso : {Gravada, NaoGravada, SemCliente}) {
        SCOPED_TRACE(int(caso));
        test::TestDatabase::instance().emptyTables({"TB_NFCE_BANDEIRA", "TB_NFVENDA_FMAPAGTO_NFCE"});
        hook->clear();
        saidas.clear();
        QTemporaryDir pastas;
        const QString req = pastas.path() + QStringLiteral("/tef_dial/req/");
        const QString resp = pastas.path() + QStringLiteral("/tef_dial/resp/");
        test::TEFClientStandin cliente(req, resp, pastas.path() + QStringLiteral("/diario.txt"));
        cliente.silencioso = caso == SemCliente;
        test::CountingSleeper pausas([&](auto) { cliente.passo(); });
        QFile ini(ArquivoIniEstacao());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[TEF]\nPASTA_REQ_TEFDIAL=%1\nPASTA_RESP_TEFDIAL=%2\n").arg(req, resp).toUtf8());
        ini.close();
        const QString kv = PastaLocalTeste::pasta() + QStringLiteral("tef.kv");
        QFile pendente(kv);
        ASSERT_TRUE(pendente.open(QIODevice::WriteOnly));
        pendente.write("REDE:REDECARDNSU:424242FINALIZA:FIN1VALOR:2500NUMAUT:654321DATA:30122026HORA:101010"
                       "ULTIMA:trueTIPOTEF:tefdial\r\n");
        pendente.close();
        if (caso == Gravada) {
            executa(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                                   "VLR_PAGTO) values (1, 1, 3, 25)"));
            executa(QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, NUM_AUT, FORMA_ENVIO) values "
                                   "(1, '424242', 1)"));
        }

        const bool iniciou = cria();
        switch (caso) {
        case Gravada:
            EXPECT_TRUE(iniciou);
            EXPECT_TRUE(saidas.empty());
            EXPECT_EQ(cliente.diario(), QStringList{QStringLiteral("CNF;REDECARD;424242;FIN1")});
            EXPECT_TRUE(hook->texts().contains(
                QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. Caso Cielo utilizar "
                               "apenas 6 últimos dígitos.\r\rNSU: 424242")))
                << hook->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(QFile::exists(kv));
            break;
        case NaoGravada: {
            EXPECT_TRUE(iniciou);
            EXPECT_EQ(cliente.diario(), QStringList{QStringLiteral("NCN;REDECARD;424242;FIN1")});
            const QStringList textos = hook->texts();
            EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString &t) {
                return t.startsWith(QStringLiteral("Últimas transações TEF foram canceladas.")) &&
                       t.contains(QStringLiteral("Número da NSU: 424242"));
            })) << textos.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(QFile::exists(kv));
            break;
        }
        case SemCliente:
            EXPECT_FALSE(iniciou);
            EXPECT_EQ(saidas, std::vector<int>{0});
            EXPECT_TRUE(cliente.diario().isEmpty());
            EXPECT_TRUE(hook->texts().contains(
                QStringLiteral("O gerenciador padrão não está ativo.\r\rO programa será finalizado pois "
                               "existe\ruma transação TEF pendente.")))
                << hook->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(QFile::exists(kv)); // kept for the next start
            QFile::remove(kv);
            break;
        }
        tela.reset();
    }
}

TEST_F(TelaVenda, PrimeiraExibicaoECarregaConfiguracoes)
{
    struct Caso
    {
        const char *limite;
        double valor;
    };
    for (const Caso &c : {Caso{"", 0}, Caso{"150,50", 150.5}, Caso{"abc", 0}}) {
        parametro(QStringLiteral("LIMITE_SANGRIA"), QString::fromLatin1(c.limite));
        ASSERT_TRUE(cria());
        tela->FormShow();
        EXPECT_EQ(tela->FValorLimiteSangria, platform::Currency::fromDouble(c.valor)) << c.limite;
    }
    EXPECT_EQ(tela->sCampoAtacadoGrade, QStringLiteral("ID_IDENTIF"));
    EXPECT_FALSE(tela->bConexaoItau);
    parametro(QStringLiteral("PRC_ATACADO_GRADE"), QStringLiteral("S"));
    executa(QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ATIVO) values ('S')"));
    tela->FormShow();
    EXPECT_EQ(tela->sCampoAtacadoGrade, QStringLiteral("ID_ESTOQUE"));
    EXPECT_TRUE(tela->bConexaoItau);

    struct Regra
    {
        const char *codBarras, *referencia;
        bool somenteCodBarras, somenteReferencia;
    };
    for (const Regra &r : {Regra{"S", "S", true, false}, Regra{"N", "S", false, true},
                           Regra{"S", "", true, false}, Regra{"", "", false, false}}) {
        parametro(QStringLiteral("NFCE_LANCAR_SOMENTE_CODBARRAS"), QString::fromLatin1(r.codBarras));
        parametro(QStringLiteral("NFCE_LANCAR_SOMENTE_REFERENCIA"), QString::fromLatin1(r.referencia));
        tela->Carrega_Configuracoes();
        EXPECT_EQ(tela->FLancarSomenteCodBarras, r.somenteCodBarras) << r.codBarras << r.referencia;
        EXPECT_EQ(tela->FLancarSomenteReferencia, r.somenteReferencia) << r.codBarras << r.referencia;
    }
}

// Quantities of three decimals start with the display, the quantity and the unit value at 26 points, of
// four at 24; two decimals keep the layout's fonts.
TEST_F(TelaVenda, FontesDaQuantidadePelasCasasDecimais)
{
    struct Caso
    {
        const char *casas;
        int pontos; // -1: the layout's own (sized in pixels)
    };
    for (const Caso &c : {Caso{"3", 26}, Caso{"4", 24}, Caso{"2", -1}}) {
        parametro(QStringLiteral("CASAS_DEC_QTDE"), QString::fromLatin1(c.casas));
        ASSERT_TRUE(cria());
        for (QLabel *l : {tela->LabelDisplay, tela->LabelQtdValor, tela->LabelUnitarioValor})
            EXPECT_EQ(l->font().pointSize(), c.pontos) << c.casas << " " << l->objectName().toStdString();
    }
    parametro(QStringLiteral("CASAS_DEC_QTDE"), QString());
}

// The credit-bureau icon stands on the footer only where the store queries the bureau through its service.
TEST_F(TelaVenda, ConsultaSPCSomenteComAConsultaPelaApi)
{
    for (const char *valor : {"", "N", "S"}) {
        parametro(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QString::fromLatin1(valor));
        ASSERT_TRUE(cria());
        tela->FormShow();
        auto *icone = tela->findChild<QLabel *>(QStringLiteral("imgConsultaSPC"));
        ASSERT_NE(icone, nullptr);
        EXPECT_EQ(icone->isHidden(), QByteArray(valor) != "S") << valor;
        if (!icone->isHidden()) {
            // shown, it stands clear of everything else drawn on the footer
            tela->show();
            QApplication::processEvents();
            for (QWidget *outro : icone->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (outro != icone && outro->isVisible())
                    EXPECT_FALSE(outro->geometry().intersects(icone->geometry()))
                        << outro->objectName().toStdString();
            salvaTela(tela.get(), QStringLiteral("tela_venda_consulta_spc"));
        }
        tela.reset();
    }
    parametro(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QString());
}

// The footer holds the price table's line only where a price table is in use; the lines stand clear of
// one another either way.
TEST_F(TelaVenda, RodapeComALinhaDaTabelaDePrecoSomenteQuandoEmUso)
{
    struct Caso
    {
        const char *manual, *cliente;
        bool tabela;
    };
    for (const Caso &c : {Caso{"", "", false}, Caso{"S", "", true}, Caso{"N", "S", true}}) {
        parametro(QStringLiteral("NFCE_USAR_TABELA_PRECO"), QString::fromLatin1(c.manual));
        parametro(QStringLiteral("NFCE_USAR_TABELA_PRECO_CLIENTE"), QString::fromLatin1(c.cliente));
        ASSERT_TRUE(cria());
        tela->show();
        QApplication::processEvents();
        const auto *linha = tela->findChild<QLabel *>(QStringLiteral("lblRodape_TabPreco"));
        const auto *nome = tela->findChild<QLabel *>(QStringLiteral("lblRodape_NomeTabPreco"));
        const auto *caixa = tela->findChild<QLabel *>(QStringLiteral("LabelRodapeCaixa"));
        const auto *vendedor = tela->findChild<QLabel *>(QStringLiteral("lblRodapeRepresentante"));
        ASSERT_TRUE(linha && nome && caixa && vendedor);
        EXPECT_EQ(linha->isVisible(), c.tabela) << c.manual << c.cliente;
        EXPECT_EQ(nome->isVisible(), c.tabela) << c.manual << c.cliente;
        EXPECT_EQ(caixa->y(), c.tabela ? 21 : 31) << c.manual << c.cliente;
        EXPECT_EQ(vendedor->y(), c.tabela ? 51 : 63) << c.manual << c.cliente;
        const QStringList sobreposicoes = tavil::test::SobreposicoesJanela(tela.get());
        EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
        salvaTela(tela.get(), QStringLiteral("tela_venda_rodape_tabela_%1").arg(int(c.tabela)));
        tela.reset();
    }
    parametro(QStringLiteral("NFCE_USAR_TABELA_PRECO"), QString());
    parametro(QStringLiteral("NFCE_USAR_TABELA_PRECO_CLIENTE"), QString());
}

TEST_F(TelaVenda, AvisoConexaoItau)
{
    ASSERT_TRUE(cria());
    hook->clear();
    tela->AvisoConexaoItau(true);
    EXPECT_TRUE(hook->texts().isEmpty()); // no row: nothing
    executa(QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ATIVO) values ('S')"));
    tela->AvisoConexaoItau(true);
    tela->AvisoConexaoItau(false);
    EXPECT_EQ(
        hook->texts(),
        (QStringList{
            QStringLiteral("Identificamos que possui cadastro na Conexão Itaú ativa!\r\rPara acessar as "
                           "configurações, acesse o seu TavilPro, vá em 'Integrações' e depois "
                           "'Conexão Itaú'."),
            QStringLiteral("Identificamos que possui cadastro na Conexão Itaú ativa!\r\rPara consultar "
                           "as transações feitas pela Conexão Itaú, vá em 'Caixa' e selecione "
                           "'Transações - Conexão Itaú'")}));
}

TEST_F(TelaVenda, TesteDoCertificadoEmSC)
{
    QStringList arquivos;
    QString mensagemErro = QStringLiteral("Falha ao assinar: dgstSHA256 não suportado");
    assinador = [&](const QString &texto, const QString &xml) {
        arquivos << texto << xml;
        QFile f(texto);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("1"));
        throw std::runtime_error(mensagemErro.toStdString());
    };
    // Outside SC, or without a certificate configured: no test.
    parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("1"));
    ASSERT_TRUE(cria());
    tela->FormShow();
    EXPECT_TRUE(arquivos.isEmpty());
    tela.reset();
    empresaTeste(QStringLiteral("SC"), QStringLiteral("12.345.678/0001-95"));
    ASSERT_TRUE(cria());
    tela->FormShow();
    EXPECT_TRUE(arquivos.isEmpty());

    // A certificate file: the test runs in a private folder, never the program's; the digest failure asks.
    parametro(QStringLiteral("NFCE-CERT-CAMINHO"), QStringLiteral("/certificados/loja.pfx"));
    hook->clear();
    hook->answers = {platform::AnswerNo};
    tela->FormShow();
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), QStringLiteral("1.txt"));
    EXPECT_EQ(QFileInfo(arquivos[1]).fileName(), QStringLiteral("1.xml"));
    EXPECT_NE(QFileInfo(arquivos[0]).absolutePath(), QDir(platform::programFolder()).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(arquivos[0]));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Certificado instalado incorretamente \rOs arquivos do PAF-NFCe não vão ser "
                                 "gerados \rFalha ao assinar: dgstSHA256 não suportado\rDeseja buscar ajuda "
                                 "acessando o site da Quenbar?")});
    // Any other failure is ignored.
    hook->clear();
    mensagemErro = QStringLiteral("senha do certificado incorreta");
    tela->FormShow();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(arquivos.size(), 4);
}

TEST_F(TelaVenda, AberturaDoPontoDeVenda)
{
    shared::TFormApresentacao splash(*dm);
    splash.NomePrograma = QStringLiteral("Tavil CFE");
    splash.FechaSomenteComTag = true;
    splash.LabelStatus->show();
    splash.show();
    EXPECT_EQ(splash.LabelStatus->text(), QStringLiteral("Inicializando o sistema..."));
    salvaTela(&splash, QStringLiteral("pos_apresentacao"));
    // During the start-up (Tag 0) a click does nothing; from the about window (Tag 1) it closes.
    QTest::mouseClick(splash.ImageSplash, Qt::LeftButton);
    EXPECT_TRUE(splash.isVisible());
    splash.Tag = 1;
    QTest::mouseClick(splash.ImageSplash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace

namespace {

struct PedidoContado : IPedidoSenhaSupervisor
{
    int chamadas = 0;
    bool confirmaSenha() override
    {
        ++chamadas;
        return false;
    }
};

// The screen's first showing reminds of the NFC-e recorded and still without the authority's answer, once a
// day; the NF-e are not its business.
TEST_F(TelaVenda, AvisaAsNFCeSemRespostaUmaVezPorDia)
{
    struct Venda
    {
        int id;
        const char *modelo;
        int numero;
    };
    const Venda vendas[] = {{9101, "65", 4711}, {9102, "55", 4712}};
    struct Desfaz
    {
        ~Desfaz()
        {
            executa(QStringLiteral("delete from TB_NFE where ID_NFVENDA in (9101, 9102)"));
            executa(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA in (9101, 9102)"));
        }
    } desfaz;
    {
        db::Transaction t(conexao());
        for (const Venda &v : vendas) {
            TCabecalhoVendaPdv c;
            c.id = v.id;
            c.numero = v.numero;
            c.serie = QStringLiteral("2");
            c.modelo = QString::fromLatin1(v.modelo);
            c.status = QStringLiteral("E");
            c.idFormaPagamento = 2;
            c.indicadorPresenca = QStringLiteral("1");
            const TCabecalhoVendaPdv gravado = GravaCabecalhoVenda(t, c, true);
            TDocumentoVendaPdv d;
            d.tipo = QStringLiteral("NFCE");
            GravaDocumentoVenda(t, v.id, d, gravado.emissao, QStringLiteral("2"));
        }
        t.commit();
    }
    ASSERT_TRUE(cria());
    hook->clear();
    tela->FormShow();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Há Documentos Fiscais Pendentes, a não regularização são passíveis de "
                  "sanções Fiscais. Lista de NFes/NFCes:\rN°: 4711 Série: 2 Modelo: 65\r...")});
    hook->clear();
    tela->FormShow();
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace

// A scheme picture of the settings' page "Geral", answered Yes, recolours the sale screen with its scheme
// and keeps it for the next start.
TEST_F(TelaVenda, EsquemaEscolhidoNasConfiguracoesPintaATelaDeVenda)
{
    QString botao;
    bool habilitada = false;
    modal = [&](QDialog &dialogo) {
        auto *form = dynamic_cast<TFormConfiguracoes *>(&dialogo);
        if (!form)
            return dialogo.exec();
        form->show();
        auto *figura = form->findChild<QPushButton *>(botao);
        habilitada = figura && figura->isEnabled() && figura->toolTip().isEmpty();
        if (habilitada) {
            hook->answers = {platform::AnswerYes};
            QTest::mouseClick(figura, Qt::LeftButton);
        }
        QTest::keyClick(form, Qt::Key_Escape);
        return form->result();
    };
    ASSERT_TRUE(cria());
    tela->show();
    // a scheme other than the one the screen shows
    const bool rosa = tela->EsquemaAtual() != QStringLiteral("EsquemaNFCeRosa.bmp");
    botao = rosa ? QStringLiteral("imgEsquemaRosa") : QStringLiteral("imgEsquemaVerde");
    const QString arquivo =
        rosa ? QStringLiteral("EsquemaNFCeRosa.bmp") : QStringLiteral("EsquemaNFCeVerde.bmp");
    const QString cor = rosa ? QStringLiteral("rosa") : QStringLiteral("verde");
    QTest::keyClick(tela.get(), Qt::Key_F10);
    ASSERT_TRUE(habilitada);
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("Deseja atribuir o esquema em %1 para este caixa?").arg(cor)))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tela->EsquemaAtual(), arquivo);
    EXPECT_EQ(shared::LeParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("CAIXA"),
                                     QStringLiteral("ESQUEMA"), int(platform::FieldType::ftString), QString())
                  .toString(),
              arquivo);
}

TEST_F(TelaVenda, F10AbreAsConfiguracoesEDevolveOsCampos)
{
    int aberturas = 0;
    modal = [&aberturas](QDialog &dialogo) {
        auto *form = dynamic_cast<TFormConfiguracoes *>(&dialogo);
        if (!form)
            return dialogo.exec();
        ++aberturas;
        form->show();
        form->findChild<QCheckBox *>(QStringLiteral("chkBalanca"))->click();
        QTest::keyClick(form, Qt::Key_F3);
        return form->result();
    };
    ASSERT_TRUE(cria());
    auto pedido = std::make_shared<PedidoContado>();
    DefinePedidoSenhaSupervisor(pedido);
    tela->show();
    EXPECT_FALSE(tela->Configuracoes.bBalanca);
    // SUPERVISOR/ID 0: the cashier opens the settings without the supervisor.
    QTest::keyClick(tela.get(), Qt::Key_F10);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(pedido->chamadas, 0);
    EXPECT_TRUE(tela->Configuracoes.bBalanca);
    // With the master switch on, the supervisor is asked; refused, the window does not open.
    escreve(ArquivoIniEstacao(), "[SUPERVISOR]\r\nID=1\r\n");
    QTest::keyClick(tela.get(), Qt::Key_F10);
    EXPECT_EQ(pedido->chamadas, 1);
    EXPECT_EQ(aberturas, 1);
    DefinePedidoSenhaSupervisor(nullptr);
}
