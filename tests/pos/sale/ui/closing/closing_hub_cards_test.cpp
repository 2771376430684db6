// The hub's confirm with cards: a card taken by TEF through the file-exchange client stand-in (a withdrawal
// of 20,00 on a change of 5,00 shows a change of 25,00 and the total can no longer be typed over; two cards
// with the second refused and resumed alone; an answer with a PIX authorisation recorded as PIX; a BIN
// outside the card promotion undone with the hub open; a sale not issued whose card "Cancelar" undoes; the
// gift receipt failing after the commit while the card is still confirmed), and a payment of 100,00 the
// acquirer's terminal splits into three transactions through the order API stand-in (three rows with their
// amounts and codes, the POS form shown once); a key saved on the settings frame offers the acquirer's
// terminal at the till's next card without a restart.
#include "closing_hub_fixture.h"

#include "../../closing/partes_fechamento_teste.h"

#include <tuple>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "pos/payments/vfpe/ui/form_pagamento_cartao_pos_ce.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_identity.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/ui/config_stone_frame.h"
#include "shared/payments/acquirer/ui/pos_stone_progress.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "shared/payments/tef/tef_ambiente.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/ini_access.h"
#include "standins/stone_standin.h"

using namespace hub_teste;
using tavil::shared::tef::TProcessoTEF;
using tavil::test::TEFClientStandin;

namespace {

class CartaoNoHub : public FechamentoNaTela, public IObservadorFechamento
{
protected:
    void Etapa(TEtapaFechamento etapa, int) override
    {
        if (etapa == TEtapaFechamento::Gravacao && hub) {
            trocoMostrado = hub->lbValorTroco->text();
            totalLivre = hub->KvDBTotalCupom->isEnabled();
        }
    }

    // The emitter of a São Paulo store while the test runs.
    std::shared_ptr<void> emitenteSP()
    {
        using tavil::pos::TEmitente;
        auto antes = std::make_shared<std::tuple<QString, int, QString>>(TEmitente::UF, TEmitente::ID_CIDADE,
                                                                         TEmitente::CNPJ);
        TEmitente::UF = QStringLiteral("SP");
        TEmitente::ID_CIDADE = 3550308;
        TEmitente::CNPJ = QStringLiteral("11222333000181");
        return std::shared_ptr<void>(nullptr, [antes](void *) {
            std::tie(TEmitente::UF, TEmitente::ID_CIDADE, TEmitente::CNPJ) = *antes;
        });
    }
    // The "3 pay 2" promotion for credit cards of the BIN 522222, removed when the guard goes.
    static std::shared_ptr<void> promocaoDeCartaoPorBin()
    {
        PromocaoTresPorDois({QStringLiteral("Cartão de Crédito")});
        executa(QStringLiteral("update TB_PROMOCOES_FORMA_PGTO set CODIGO_TIPO_PGTO = 10"));
        executa(QStringLiteral("delete from TB_PROMOCOES_FORMA_PGTO_BIN"));
        executa(QStringLiteral(
            "insert into TB_PROMOCOES_FORMA_PGTO_BIN (PROMOCOES_FORMA_PGTO_ID, BIN) values (1, '522222')"));
        return std::shared_ptr<void>(nullptr, [](void *) {
            tavil::test::TestDatabase::instance().emptyTables({"TB_PROMOCOES_FORMA_PGTO_BIN",
                                                               "TB_PROMOCOES_FORMA_PGTO",
                                                               "TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
        });
    }
    // F3, a card row of `valor` confirmed once (its card step runs), then the hub left.
    void cartaoUmaVezEDesiste(double valor)
    {
        acao = [valor](TFormFechamentoPagamento &h) {
            paga(h, QStringLiteral("Cartão"), valor);
            QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
            QApplication::processEvents();
            h.reject();
        };
        f3();
    }
    // The screen with the acquirer's order-listing key (until the guard goes), `ajusta` applied to its
    // settings, a sale of 25 of product 123 rung up, a São Paulo emitter and the station's confirmation;
    // null when the sale did not open.
    std::shared_ptr<void> vendaComChaveStone(const std::function<void()> &ajusta = {})
    {
        namespace acq = tavil::shared::acquirer;
        std::shared_ptr<void> devolve(nullptr, [](void *) { acq::SessaoStone() = {}; });
        if (!cria())
            return nullptr;
        registro->Liga(*tela);
        tela->show();
        acq::SessaoStone() = {QStringLiteral("sk_test_0123456789abcdef"), acq::ts2tp_ListagemPedido};
        if (ajusta)
            ajusta();
        hook->answers = {tavil::platform::AnswerNo};
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        if (!tela->bCupomAberto)
            return nullptr;
        digita(QStringLiteral("25*123"));
        std::shared_ptr<void> emitente = emitenteSP();
        confirmaDaEstacao();
        return std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(devolve, emitente);
    }
    // The station's card step on the screen's own confirmation: the station file names the folders of the
    // client stand-in of `amb` ("tefdial" or "sitef"), the chooser is answered by a click on that client's
    // panel and the TEF runs on it; the NFC-e send answers `emite`.
    void tefDaEstacao(tavil::test::AmbienteTEF &amb, TProcessoTEF &tef, bool emite,
                      const QString &cliente = QStringLiteral("tefdial"))
    {
        using tavil::shared::pos::TSolucaoCartao;
        const bool dial = cliente == QLatin1String("tefdial");
        confirmaDaEstacao();
        const QString ini = tela->Configuracoes.sArquivoIni;
        for (const auto &[chave, pasta] : {std::pair{dial ? "PASTA_REQ_TEFDIAL" : "PASTA_REQ_SITEF", amb.req},
                                           std::pair{dial ? "PASTA_RESP_TEFDIAL" : "PASTA_RESP_SITEF", amb.resp}})
            tavil::shared::GravaParametroIni(ini, QStringLiteral("TEF"), QString::fromLatin1(chave),
                                             int(tavil::platform::FieldType::ftString), pasta);
        QDir().mkpath(amb.req);
        QDir().mkpath(amb.resp);
        dialogo = [this, dial](QDialog &d) {
            if (auto *parcelas = dynamic_cast<TFormFechamentoParcelamento *>(&d)) {
                ++parcelamentos;
                parcelas->show();
                QApplication::processEvents();
                QTest::keyClick(parcelas, Qt::Key_F3);
                return parcelas->result();
            }
            auto *escolha = dynamic_cast<tavil::shared::pos::TFormPagamentoCartao *>(&d);
            if (!escolha)
                return int(QDialog::Rejected);
            ++escolhas;
            d.show();
            QApplication::processEvents();
            QFrame *painel = escolha->Painel(dial ? TSolucaoCartao::TefDial : TSolucaoCartao::ClienteSitef);
            EXPECT_TRUE(painel && painel->isVisible());
            if (painel)
                QTest::mouseClick(painel, Qt::LeftButton);
            return d.result();
        };
        tefTeste.inicia = [&amb, &tef, cliente](const QString &tipo) -> TProcessoTEF * {
            EXPECT_EQ(tipo, cliente);
            tef.IniciaTEF(tipo, amb.ini, false);
            return tef.TEFAtivo() ? &tef : nullptr;
        };
        tefTeste.finaliza = [&] { tef.FinalizaTEF(); };
        registro->tefCartoes = &tefTeste;
        registro->emissor = tavil::test::EmissorTeste([this, emite](int, tavil::platform::Currency, bool) {
            ++enviadas;
            return emite;
        });
    }
    // The CRT requests the client took.
    static int pedidosCRT(const tavil::test::AmbienteTEF &amb)
    {
        int n = 0;
        for (const QString &r : amb.cliente->requisicoes())
            n += r.startsWith(QLatin1String("CRT")) ? 1 : 0;
        return n;
    }
    // The screen's own confirm (the fixture's records the payments only).
    void confirmaDaEstacao()
    {
        registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &h) {
            registro->ConfirmaFechamento(h);
        };
    }
    int vendasGravadas()
    {
        return rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
    }

    TFormFechamentoPagamento *hub = nullptr;
    tavil::test::TTefCartoesTeste tefTeste;
    QString trocoMostrado;
    bool totalLivre = true;
    int enviadas = 0, escolhas = 0, parcelamentos = 0;
};

TEST_F(CartaoNoHub, SaqueNoTEFSomaAoTrocoMostrado)
{
    vendaDe19();
    const auto sp = emitenteSP();

    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    auto resposta = TEFClientStandin::Aprova(1400, QStringLiteral("777"));
    resposta.linhas << QStringLiteral("708-000 = 2000");
    amb.cliente->roteiro.push_back(resposta);
    TProcessoTEF tef;
    tavil::test::TTerminaisCartaoTeste terminais;
    terminais.temSolucoes = [] { return true; };
    terminais.escolheModo = [](QString &modo, QString &tipo) {
        modo = QStringLiteral("TEF");
        tipo = QStringLiteral("tefdial");
        return true;
    };
    tefTeste.inicia = [&](const QString &tipo) -> TProcessoTEF * {
        tef.IniciaTEF(tipo, amb.ini, false);
        return tef.TEFAtivo() ? &tef : nullptr;
    };
    tefTeste.finaliza = [&] { tef.FinalizaTEF(); };
    registro->ganchosFechamento.confirma = [&](TFormFechamentoPagamento &h) {
        hub = &h;
        ConfirmaPeloHub(h, [&](TSequenciaFechamento &s) {
            s.emissor = tavil::test::EmissorTeste([&](int, tavil::platform::Currency, bool) {
                ++enviadas;
                return true;
            });
            s.idPdv = 1;
            s.DefineObservador(this);
            s.cartoes.terminais = &terminais;
            s.cartoes.tef = &tefTeste;
        });
    };
    QString trocoAntes;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Dinheiro"), 10);
        paga(h, QStringLiteral("Cartão"), 14);
        trocoAntes = h.lbValorTroco->text();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_EQ(trocoAntes, QStringLiteral("5,00"));
    EXPECT_EQ(trocoMostrado, QStringLiteral("25,00")) << qPrintable(amb.mensagens->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(totalLivre);
    EXPECT_EQ(enviadas, 1) << qPrintable(amb.mensagens->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select first 1 TEF_BIN from TB_NFVENDA_FMAPAGTO_NFCE where "
                                                  "ID_FMANFCE = 3 order by ID_NUMPAG desc")),
              QStringLiteral("411111"));
}

TEST_F(CartaoNoHub, PagamentoDesmembradoPeloPOSDaAdquirente)
{
    namespace acq = tavil::shared::acquirer;
    QTemporaryDir pasta;
    tavil::test::StoneStandIn stone;
    const std::shared_ptr<void> devolve(nullptr, [&](void *) {
        acq::SessaoStone() = {};
        tavil::platform::setProgramFolder(QString());
    });
    executa(QStringLiteral("delete from TB_STONE_VINCULO"));
    ASSERT_TRUE(cria());
    tavil::platform::setProgramFolder(pasta.path());
    stone.configura(pasta.path());
    acq::SessaoStone() = {QStringLiteral("sk_test_0123456789abcdef"), acq::ts2tp_ListagemPedido};
    registro->Liga(*tela);
    tela->show();
    hook->answers = {tavil::platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("25*123"));
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("100,00"));
    const auto sp = emitenteSP();
    confirmaDaEstacao();

    int escolhas = 0, formasPOS = 0;
    dialogo = [&](QDialog &d) {
        if (auto *escolha = dynamic_cast<tavil::shared::pos::TFormPagamentoCartao *>(&d)) {
            ++escolhas;
            d.show();
            QApplication::processEvents();
            QFrame *stonePainel = escolha->Painel(tavil::shared::pos::TSolucaoCartao::Stone);
            EXPECT_NE(stonePainel, nullptr);
            if (stonePainel)
                QTest::mouseClick(stonePainel, Qt::LeftButton);
            return d.result();
        }
        if (auto *pos = dynamic_cast<tavil::shared::pos::TFormPagamentoCartaoPOS *>(&d)) {
            ++formasPOS;
            // The order goes to the stand-in; the terminal pays it in three charges.
            pos->RealizaVendaStone = [&](const acq::TPreTransacao_Pag &p, acq::TStone2_0_TipoIntegracao tipo,
                                         bool imprime) {
                tavil::shared::pos::TResultadoVendaStone r;
                acq::TfrmPOSStoneProgress progresso(&conexao());
                if (!progresso.IniciaVenda(p, tipo, imprime))
                    return r;
                const QString id = stone.pedidos().front();
                for (qint64 centavos : {5000, 2500, 2500})
                    stone.paga(id, tavil::test::StoneStandIn::Cobranca{centavos});
                progresso.TimerStatusTimer();
                r.ok = progresso.result() == QDialog::Accepted;
                r.dados = progresso.Dados_Stone2_0();
                r.infManual = progresso.bInf_DadosManualmente();
                return r;
            };
            d.show();
            QApplication::processEvents();
            QTest::keyClick(&d, Qt::Key_F3);
            return d.result();
        }
        return int(QDialog::Rejected);
    };
    QStringList linhas, grade;
    registro->emissor = tavil::test::EmissorTeste([&](int, tavil::platform::Currency, bool) {
        ++enviadas;
        return true;
    });
    // The payment rows as they stand when the recording starts.
    struct NaGravacao : IObservadorFechamento
    {
        std::function<void()> aoGravar;
        void Etapa(TEtapaFechamento etapa, int) override
        {
            if (etapa == TEtapaFechamento::Gravacao && aoGravar)
                aoGravar();
        }
    } observador;
    registro->observadorFechamento = &observador;
    observador.aoGravar = [&] {
        if (!hub)
            return;
        for (const tavil::pos::TPagamentoAberto &p : hub->gravacao().Aberta.pagamentos) {
            const tavil::pos::TCartaoPagamentoVendaPdv c = p.CartaoLido();
            linhas << QStringList{QString::number(p.sequencia.toDouble()),
                                  QString::number(p.idForma),
                                  tavil::platform::FormatFloat(QStringLiteral("0.00"), p.valor),
                                  QString::number(c.formaEnvio),
                                  c.pedidoId.isEmpty() ? "-" : "pedido",
                                  c.cobrancaId.right(2)}
                          .join(QLatin1Char(' '));
        }
        // The hub's grid shows the rows the card step wrote.
        const QAbstractItemModel *m = hub->dbgPagamentos->model();
        for (int i = 0; i < m->rowCount(); ++i)
            grade << m->index(i, 0).data().toString() + QLatin1Char('|') + m->index(i, 1).data().toString() +
                         QLatin1Char('|') + m->index(i, 0).data(Qt::ForegroundRole).value<QColor>().name();
    };
    acao = [&](TFormFechamentoPagamento &h) {
        hub = &h;
        paga(h, QStringLiteral("Cartão"), 100);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(formasPOS, 1);
    EXPECT_EQ(linhas, (QStringList{"0 3 50,00 3 pedido _1", "0.1 3 25,00 3 pedido _2", "0.2 3 25,00 3 pedido _3"}))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString verde = QColor(Qt::darkGreen).name();
    EXPECT_EQ(grade, (QStringList{QStringLiteral("Cartão de Crédito|50,00|") + verde,
                                  QStringLiteral("Cartão de Crédito|25,00|") + verde,
                                  QStringLiteral("Cartão de Crédito|25,00|") + verde}));
    EXPECT_EQ(enviadas, 1);
    EXPECT_TRUE(hook->texts().contains(acq::TConst_Stone::TextoValorDesmembrado(3)));
}

// Two cards by "tefdial" on the hub, the second refused: the hub stays open with the first approved; the
// next OK sends only the second (the chooser not shown again) and the sale is recorded with both, the first
// sent as not the last card and the second as the last.
TEST_F(CartaoNoHub, SegundoCartaoRecusadoRetomaSoOAbertoNoHub)
{
    vendaDe19();
    const auto sp = emitenteSP();
    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1000, QStringLiteral("111")));
    amb.cliente->roteiro.push_back(TEFClientStandin::Recusa(QStringLiteral("TRANSACAO NEGADA")));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(900, QStringLiteral("222")));
    TProcessoTEF tef;
    tefDaEstacao(amb, tef, true);
    const int antes = vendasGravadas();
    bool abertoAposRecusa = false;
    int crtAposRecusa = 0;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 10);
        paga(h, QStringLiteral("Cartão"), 9);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        abertoAposRecusa = h.isVisible() && h.result() != QDialog::Accepted;
        crtAposRecusa = pedidosCRT(amb);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_TRUE(abertoAposRecusa);
    EXPECT_EQ(crtAposRecusa, 2);
    EXPECT_EQ(pedidosCRT(amb), 3);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(vendasGravadas(), antes + 1) << qPrintable(amb.mensagens->texts().join('\n'));
    EXPECT_EQ(enviadas, 1);
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral(
                  "select list(A, ',') from (select B.NUM_AUT || ':' || cast(P.VLR_PAGTO as numeric(18,2)) A from "
                  "TB_NFVENDA_FMAPAGTO_NFCE P join TB_NFCE_BANDEIRA B on B.ID_NUMPAG = P.ID_NUMPAG where "
                  "P.ID_NFVENDA = (select max(ID_NFVENDA) from TB_NFVENDA) order by P.ID_NUMPAG)")),
              QStringLiteral("111:10.00,222:9.00"));
    const QStringList diario = amb.cliente->diario();
    // The first card of "tefdial" is confirmed by the client when it is taken, the last after the issue.
    ASSERT_EQ(diario.size(), 2) << qPrintable(diario.join('\n'));
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("CNF;REDECARD;111"))) << qPrintable(diario.join('\n'));
    EXPECT_TRUE(diario.last().startsWith(QLatin1String("CNF;REDECARD;222"))) << qPrintable(diario.join('\n'));
}

// A TEF answer with a PIX authorisation: the hub says the payment becomes PIX, its instalment window is
// confirmed, and the sale is recorded with the PIX form and the authorisation; the client confirms it.
TEST_F(CartaoNoHub, RespostaDoTEFComPIXGravaAFormaPIX)
{
    vendaDe19();
    const auto sp = emitenteSP();
    tavil::test::AmbienteTEF amb(QStringLiteral("sitef"));
    auto resposta = TEFClientStandin::Aprova(1900, QStringLiteral("555"));
    resposta.linhas.replace(3, QStringLiteral("011-000 = 220"));
    resposta.linhas << QStringLiteral("521-001 = PIXAUT123");
    amb.cliente->roteiro.push_back(resposta);
    TProcessoTEF tef;
    tefDaEstacao(amb, tef, true, QStringLiteral("sitef"));
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 19);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_TRUE(amb.mensagens->texts().contains(QStringLiteral(
        "O pagamento no TEF foi feito com PIX.\r\nA forma de pagamento no sistema será alterada para PIX também.")))
        << qPrintable(amb.mensagens->texts().join('\n'));
    EXPECT_EQ(parcelamentos, 1);
    EXPECT_EQ(enviadas, 1);
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select first 1 ID_FMANFCE || '/' || PIX_COD_AUTORIZACAO from "
                                                  "TB_NFVENDA_FMAPAGTO_NFCE order by ID_NUMPAG desc")),
              QStringLiteral("17/PIXAUT123"));
    const QStringList diario = amb.cliente->diario();
    ASSERT_EQ(diario.size(), 1) << qPrintable(diario.join('\n'));
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("CNF;"))) << qPrintable(diario.first());
    EXPECT_FALSE(tela->bCupomAberto);
}

// A card BIN outside the card promotion the customer accepted at F3: the message, the TEF transaction
// undone at the client, nothing recorded and the hub still open on its payments.
TEST_F(CartaoNoHub, CartaoForaDaPromocaoPorBinDesfazOTEF)
{
    const std::shared_ptr<void> limpa = promocaoDeCartaoPorBin();
    vendaDe19();
    const auto sp = emitenteSP();
    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1400, QStringLiteral("888")));
    TProcessoTEF tef;
    tefDaEstacao(amb, tef, true);
    const int antes = vendasGravadas();
    bool abertoDepois = false;
    QString formaDepois;
    acao = [&](TFormFechamentoPagamento &h) {
        ASSERT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("14,00"));
        paga(h, QStringLiteral("Cartão"), 14);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        abertoDepois = h.isVisible() && h.result() != QDialog::Accepted;
        formaDepois = h.gravacao().Aberta.pagamentos.at(0).descricao;
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    f3();
    const QString aviso = QStringLiteral("Atenção!\rO cliente efetuou o pagamento com um cartão não participante "
                                         "da promoção.\rÉ necessário realizar a transação novamente. ");
    EXPECT_TRUE(amb.mensagens->texts().contains(aviso)) << qPrintable(amb.mensagens->texts().join('\n'));
    EXPECT_TRUE(abertoDepois);
    EXPECT_EQ(formaDepois, QStringLiteral("Cartão"));
    const QStringList diario = amb.cliente->diario();
    ASSERT_EQ(diario.size(), 1) << qPrintable(diario.join('\n'));
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("NCN;"))) << qPrintable(diario.first());
    EXPECT_EQ(vendasGravadas(), antes);
    EXPECT_EQ(enviadas, 0);
}

// While a promotion bound to the card's BIN applies to the sale, the card chooser of the closing offers the
// TEF Dial client alone (not the POS typed by hand the station also has).
TEST_F(CartaoNoHub, PromocaoPorBinSoOfereceOTEFDialNoEscolhedor)
{
    const std::shared_ptr<void> limpa = promocaoDeCartaoPorBin();
    vendaDe19();
    const auto sp = emitenteSP();
    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    TProcessoTEF tef;
    tefDaEstacao(amb, tef, true);
    QStringList oferecidas;
    dialogo = [&oferecidas](QDialog &d) {
        auto *escolha = dynamic_cast<tavil::shared::pos::TFormPagamentoCartao *>(&d);
        if (!escolha)
            return int(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        using tavil::shared::pos::TSolucaoCartao;
        for (TSolucaoCartao s : {TSolucaoCartao::TefDial, TSolucaoCartao::ClienteSitef, TSolucaoCartao::Zoop,
                                 TSolucaoCartao::POS, TSolucaoCartao::Stone, TSolucaoCartao::Daxo})
            if (escolha->Painel(s)->isVisible())
                oferecidas << escolha->Painel(s)->objectName();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    const int antes = vendasGravadas();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 14);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        tecla(h.ListBoxFormas, Qt::Key_Escape);
    };
    f3();
    EXPECT_EQ(oferecidas, QStringList{QStringLiteral("pnTefDial")});
    EXPECT_TRUE(amb.cliente->requisicoes().isEmpty());
    EXPECT_EQ(vendasGravadas(), antes);
}

// A sale recorded but not issued with a TEF card, on the station's own TEF window: its question
// "Confirmar" / "Cancelar" answered "Cancelar" undoes the card at the client and stores it as not confirmed.
TEST_F(CartaoNoHub, NaoEmitidaCancelarDesfazOCartaoTEF)
{
    vendaDe19();
    const auto sp = emitenteSP();
    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1900, QStringLiteral("999")));
    TProcessoTEF tef;
    tefDaEstacao(amb, tef, false);
    registro->tefCartoes = nullptr; // the station's TEF window
    const std::shared_ptr<void> fecha(nullptr, [](void *) { tavil::shared::tef::TFormTEF::FinalizaTEF(); });
    // The window's question, answered with its "Cancelar" button.
    QStringList perguntas;
    QTimer responde;
    responde.setInterval(10);
    QObject::connect(&responde, &QTimer::timeout, [&perguntas] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible() || caixa->objectName() != QLatin1String("DialogoPersonalizado"))
            return;
        QStringList botoes;
        for (QAbstractButton *b : caixa->buttons())
            botoes << b->text();
        botoes.sort();
        perguntas << caixa->windowTitle() + QStringLiteral(": ") + caixa->text().section(QLatin1Char('\n'), 0, 0) +
                         QStringLiteral(" [") + botoes.join(QLatin1Char('/')) + QLatin1Char(']');
        for (QAbstractButton *b : caixa->buttons())
            if (b->text() == QLatin1String("Cancelar")) {
                b->click();
                return;
            }
        caixa->reject();
    });
    responde.start();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 19);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    responde.stop();
    EXPECT_EQ(enviadas, 1);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("TEF: Existe transação TEF vinculada. [Cancelar/Confirmar]")})
        << qPrintable(amb.mensagens->texts().join('\n'));
    const QStringList diario = amb.cliente->diario();
    ASSERT_EQ(diario.size(), 1) << qPrintable(diario.join('\n'));
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("NCN;REDECARD;999"))) << qPrintable(diario.first());
    EXPECT_TRUE(amb.mensagens->texts().contains(QStringLiteral("Transação não foi efetuada. Favor reter o Cupom.")));
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select first 1 TRANSACAO_CONFIRMADA from TB_NFVENDA_FMAPAGTO_NFCE "
                                                  "order by ID_NUMPAG desc")),
              QStringLiteral("N"));
    EXPECT_EQ(tavil::shared::tef::TFormTEF::Instancia(), nullptr);
    EXPECT_FALSE(tela->bCupomAberto);
}

// The gift receipt asked for in the hub failing after the commit (no printer at the station): its message,
// the sale recorded and the TEF client still receives the card's confirmation.
TEST_F(CartaoNoHub, ComprovanteDePresenteFalhaEOCartaoEConfirmado)
{
    vendaDe19();
    const auto sp = emitenteSP();
    tavil::test::AmbienteTEF amb(QStringLiteral("tefdial"));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1900, QStringLiteral("123")));
    TProcessoTEF tef;
    tefDaEstacao(amb, tef, true);
    tavil::shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"),
                                     QStringLiteral("IMPRESSORA"), int(tavil::platform::FieldType::ftString),
                                     QString());
    const int antes = vendasGravadas();
    acao = [&](TFormFechamentoPagamento &h) {
        h.CheckBoxPresente->setChecked(true);
        paga(h, QStringLiteral("Cartão"), 19);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_EQ(enviadas, 1);
    EXPECT_EQ(vendasGravadas(), antes + 1);
    bool avisou = false;
    for (const QString &t : amb.mensagens->texts())
        avisou = avisou || t.startsWith(QLatin1String("Comprovante de presente: Impressora"));
    EXPECT_TRUE(avisou) << qPrintable(amb.mensagens->texts().join('\n'));
    const QStringList diario = amb.cliente->diario();
    ASSERT_EQ(diario.size(), 1) << qPrintable(diario.join('\n'));
    EXPECT_TRUE(diario.first().startsWith(QLatin1String("CNF;REDECARD;123"))) << qPrintable(diario.first());
    EXPECT_FALSE(tela->bCupomAberto);
}

// A card row the imported sales order brought without its terminal's data: the POS form opens with the
// order's card plan selected (its operation and its instalments), not the first plan of the list.
TEST_F(CartaoNoHub, OPlanoDoCartaoDoPedidoVemSelecionadoNoPOS)
{
    const QString gerava = tavil::shared::LeParametro(conexao(), QStringLiteral("DAV-GERARPARCELAS"));
    const QString cartaoSis = rotinas_teste::valor(
        QStringLiteral("select count(*) from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = '4'"));
    estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("S"));
    executa(QStringLiteral(
        "update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('4', 'Cartão') "
        "matching (ID_FMAPGTO)"));
    for (const auto &[id, plano, n] : {std::tuple{8801, "1x Crédito", 1}, std::tuple{8802, "3x Crédito", 3}})
        executa(
            QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                           "INTERVALO, ENTRADA, ID_FMAPGTO, STATUS) values (:ID, :D, :N, 30, 'N', 4, 'A') "
                           "matching (ID_PARCELA)"),
            {id, QString::fromUtf8(plano), n});
    executa(QStringLiteral("update or insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, "
                           "ID_PARCELA, DT_VENCTO, VALOR, ID_PORTADOR) values (8801, 8801, 8802, "
                           "dateadd(30 day to current_date), 19, 1) matching (ID_PED_VENDA_PARCELA)"));
    const std::shared_ptr<void> devolve(nullptr, [gerava, cartaoSis](void *) {
        executa(QStringLiteral("delete from TB_PED_VENDA_PARCELAS where ID_PED_VENDA_PARCELA = 8801"));
        executa(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA in (8801, 8802)"));
        if (cartaoSis == QLatin1String("0"))
            executa(QStringLiteral("delete from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = '4'"));
        estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), gerava);
    });
    vendaDe19();
    const auto sp = emitenteSP();
    gravacao().Aberta.importados.pedidos.push_back({8801, C(19)});
    confirmaDaEstacao();
    int formasPOS = 0;
    QString operacao, parcelas, numeroCartao, valorCartao;
    bool cartaoVisivel = false;
    dialogo = [&](QDialog &d) {
        if (auto *pos = dynamic_cast<tavil::shared::pos::TFormPagamentoCartaoPOS *>(&d)) {
            ++formasPOS;
            d.show();
            QApplication::processEvents();
            operacao = pos->cbOperacao->currentText();
            parcelas = pos->cbParcelas->currentText();
            numeroCartao = pos->lbCartaoNum->text();
            valorCartao = pos->lbCartaoValor->text();
            cartaoVisivel = pos->lbCartaoNum->isVisible() && pos->lbCartaoValor->isVisible();
        }
        return int(QDialog::Rejected);
    };
    acao = [&](TFormFechamentoPagamento &h) {
        ASSERT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.front().idForma, 0);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        // The card not taken: the hub stays open with its row.
        EXPECT_TRUE(h.isVisible());
        h.reject();
    };
    f3();
    EXPECT_EQ(formasPOS, 1);
    EXPECT_EQ(operacao, QStringLiteral("Crédito"));
    EXPECT_EQ(parcelas, QStringLiteral("3x Crédito"));
    // The card's number among the sale's cards and its value are shown on the dialog.
    EXPECT_EQ(numeroCartao, QStringLiteral("Cartão 1/1"));
    EXPECT_EQ(valorCartao, QStringLiteral("19,00"));
    EXPECT_TRUE(cartaoVisivel);
}

// A CF-e station in Ceará takes a card row on the validator's POS dialog, which shows the card's number among
// the sale's cards and its value.
TEST_F(CartaoNoHub, ODialogoDoPOSNoCearaMostraOCartaoEOValor)
{
    using tavil::pos::TEmitente;
    const auto antes = std::make_tuple(TEmitente::UF, tavil::pos::TCFeDados::sTipoCFe);
    const std::shared_ptr<void> devolve(nullptr, [antes](void *) {
        TEmitente::UF = std::get<0>(antes);
        tavil::pos::TCFeDados::sTipoCFe = std::get<1>(antes);
    });
    vendaDe19(); // the station's settings read again
    TEmitente::UF = QStringLiteral("CE");
    tavil::pos::TCFeDados::sTipoCFe = QStringLiteral("SAT");
    confirmaDaEstacao();
    int formasCE = 0;
    QString numeroCartao, valorCartao;
    bool cartaoVisivel = false;
    dialogo = [&](QDialog &d) {
        if (auto *pos = dynamic_cast<tavil::pos::payments::TFormPagamentoCartaoPOSCE *>(&d)) {
            ++formasCE;
            d.show();
            QApplication::processEvents();
            numeroCartao = pos->lbCartaoNum->text();
            valorCartao = pos->lbCartaoValor->text();
            cartaoVisivel = pos->lbCartaoNum->isVisible() && pos->lbCartaoValor->isVisible();
        }
        return int(QDialog::Rejected);
    };
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 19);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(h.isVisible());
        h.reject();
    };
    f3();
    EXPECT_EQ(formasCE, 1);
    EXPECT_EQ(numeroCartao, QStringLiteral("Cartão 1/1"));
    EXPECT_EQ(valorCartao, QStringLiteral("19,00"));
    EXPECT_TRUE(cartaoVisivel);
}

// The acquirer's terminal prints the document when the customer asked for the receipt in the customer form,
// also on a station that does not print every NFC-e.
TEST_F(CartaoNoHub, OTerminalDaAdquirenteImprimeQuandoOClientePedeOCupom)
{
    const std::shared_ptr<void> venda = vendaComChaveStone([this] {
        tela->Configuracoes.Stone2_0_ImprimeDocPOS = true;
        tela->Configuracoes.bImprimir_NFCe = false;
    });
    ASSERT_TRUE(venda);
    std::vector<bool> imprimeNoTerminal;
    dialogo = [&](QDialog &d) {
        if (auto *cliente = dynamic_cast<tavil::pos::fechamento::TFormFechamentoCliente *>(&d)) {
            cliente->show();
            QApplication::processEvents();
            EXPECT_TRUE(cliente->chkImprimir->isVisible());
            cliente->chkImprimir->setChecked(true);
            cliente->btnOkClick();
            return cliente->result();
        }
        if (auto *escolha = dynamic_cast<tavil::shared::pos::TFormPagamentoCartao *>(&d)) {
            d.show();
            QApplication::processEvents();
            QFrame *stonePainel = escolha->Painel(tavil::shared::pos::TSolucaoCartao::Stone);
            EXPECT_NE(stonePainel, nullptr);
            if (stonePainel)
                QTest::mouseClick(stonePainel, Qt::LeftButton);
            return d.result();
        }
        if (auto *pos = dynamic_cast<tavil::shared::pos::TFormPagamentoCartaoPOS *>(&d))
            imprimeNoTerminal.push_back(pos->Stone2_0_ImprimeDocPOS);
        return int(QDialog::Rejected);
    };
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Cartão"), 100);
        // Without the receipt asked for, the terminal does not print.
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        tecla(h.ListBoxFormas, Qt::Key_F2);
        EXPECT_TRUE(h.DadosEnvio.Imprimir);
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        QApplication::processEvents();
        h.reject();
    };
    f3();
    EXPECT_EQ(imprimeNoTerminal, (std::vector<bool>{false, true}));
}

// The terminal dialog of a card row gets what the sale screen knows for the order it sends: the
// installation serial and the emitter's CNPJ.
TEST_F(CartaoNoHub, ODialogoDoTerminalRecebeOSerialDaInstalacaoEOCNPJDoEmitente)
{
    const std::shared_ptr<void> venda = vendaComChaveStone();
    ASSERT_TRUE(venda);
    QStringList recebidos;
    dialogo = [&](QDialog &d) {
        if (auto *escolha = dynamic_cast<tavil::shared::pos::TFormPagamentoCartao *>(&d)) {
            d.show();
            QApplication::processEvents();
            QTest::mouseClick(escolha->Painel(tavil::shared::pos::TSolucaoCartao::Stone), Qt::LeftButton);
            return d.result();
        }
        if (auto *pos = dynamic_cast<tavil::shared::pos::TFormPagamentoCartaoPOS *>(&d))
            recebidos << pos->sSerialInstalacao << pos->sCNPJEmitente;
        return int(QDialog::Rejected);
    };
    cartaoUmaVezEDesiste(100);
    EXPECT_EQ(recebidos, (QStringList{tavil::pos::SerialDoDiscoC(), QStringLiteral("11222333000181")}));
}

// The key saved on the settings frame while the till runs reaches its card step at once: the card payment
// of the next sale opens the chooser with the acquirer's terminal, without a restart.
TEST_F(CartaoNoHub, ChaveGravadaNaConfiguracaoValeNoCaixaSemReiniciar)
{
    namespace acq = tavil::shared::acquirer;
    const QStringList chaves = {acq::TConst_Stone::PARAM_StoneCode(),
                                acq::TConst_Stone::PARAM_TipoIntegracao_API2_0(),
                                acq::TConst_Stone::PARAM_Impressao_POS_API2_0()};
    const QStringList descricoes = {acq::TConst_Stone::Desc_PARAM_StoneCode(),
                                    acq::TConst_Stone::Desc_PARAM_TipoIntegracao_API2_0(),
                                    acq::TConst_Stone::Desc_PARAM_Impressao_POS_API2_0()};
    QStringList antes;
    for (const QString &c : chaves)
        antes << tavil::shared::LeParametro(conexao(), c);
    const QString chaveAntes = acq::LeChavePrivadaStone(conexao());
    const std::shared_ptr<void> devolve(nullptr, [&](void *) {
        acq::SessaoStone() = {};
        acq::GravaChavePrivadaStone(conexao(), chaveAntes);
        for (int i = 0; i < chaves.size(); ++i)
            tavil::shared::GravaParametroFuncionario(conexao(), chaves[i], antes[i], descricoes[i], 0);
    });
    acq::SessaoStone() = {};
    ASSERT_TRUE(cria());
    registro->Liga(*tela);
    tela->show();
    ASSERT_TRUE(tela->Configuracoes.sStone2_0_ChavePrivada.isEmpty());
    {
        acq::TfraConfigStone frame(conexao());
        frame.show();
        QTest::keyClicks(frame.findChild<QLineEdit *>(QStringLiteral("edtSecreteKey2_0")),
                         QStringLiteral("sk_test_0123456789abcdef"));
        QTest::keyClicks(frame.findChild<QLineEdit *>(QStringLiteral("edtStone_Code2_0")),
                         QStringLiteral("123456789"));
        frame.findChild<QRadioButton *>(QStringLiteral("rbListaPedidos"))->setChecked(true);
        QTest::mouseClick(frame.findChild<QPushButton *>(QStringLiteral("BitBtnGravar2_0")), Qt::LeftButton);
        ASSERT_TRUE(
            hook->texts().contains(QStringLiteral("Configuração da integração caixa x POS Stone gravada.")))
            << qPrintable(hook->texts().join(QLatin1Char('\n')));
    }
    hook->answers = {tavil::platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("25*123"));
    const auto sp = emitenteSP();
    confirmaDaEstacao();
    int escolhas = 0, formasPOS = 0;
    bool comStone = false;
    dialogo = [&](QDialog &d) {
        if (auto *escolha = dynamic_cast<tavil::shared::pos::TFormPagamentoCartao *>(&d)) {
            ++escolhas;
            d.show();
            QApplication::processEvents();
            QFrame *painel = escolha->Painel(tavil::shared::pos::TSolucaoCartao::Stone);
            comStone = painel && painel->isVisible();
            return int(QDialog::Rejected);
        }
        if (dynamic_cast<tavil::shared::pos::TFormPagamentoCartaoPOS *>(&d))
            ++formasPOS;
        return int(QDialog::Rejected);
    };
    cartaoUmaVezEDesiste(100);
    EXPECT_EQ(escolhas, 1);
    EXPECT_TRUE(comStone);
    EXPECT_EQ(formasPOS, 0);
}

} // namespace
